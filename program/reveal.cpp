/*
 * Makes the dated steps do nothing, apart from a short year of 0.
 */
#include "factorial3.h"

void TForm1::datedPrice(QString &, int &shortYear) { shortYear = 0; }
void TForm1::datedNote() {}
void TForm1::datedArming(const QString &, int) {}
void TForm1::FormCanResize(QObject *, int &, int &, bool &) {}
