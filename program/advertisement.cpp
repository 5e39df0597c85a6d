#include "factorial3.h"

void TForm1::SetAngle(Canvas *, int) {}
void TForm1::reclama(int, int &x, int &y) { x = 0; y = 0; }
void TForm1::Timer1Timer(QObject *) {}
