#include "factorial3.h"

void TForm1::reclama2() {}
