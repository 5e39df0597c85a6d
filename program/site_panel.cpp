#include "factorial3.h"

void TForm1::Button1Click(QObject *) {}
void TForm1::Button2Click(QObject *) {}
void TForm1::Button3Click(QObject *) {}
void TForm1::Button4Click(QObject *) {}
void TForm1::Button5Click(QObject *) {}
void TForm1::Button6Click(QObject *) {}
void TForm1::Button7Click(QObject *) {}
