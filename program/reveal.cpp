#include "factorial3.h"

void TForm1::reclama2() {}
void TForm1::FormCanResize(QObject *, int &, int &, bool &) {}
