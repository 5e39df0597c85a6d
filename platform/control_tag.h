#pragma once

#include <QObject>

// Every control carries an integer tag, 0 until something sets it.
int Tag(const QObject *control);
void SetTag(QObject *control, int tag);
