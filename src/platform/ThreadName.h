#pragma once
// Names the calling thread for debuggers and process listings (in place of SetThreadDescription).
#include <QString>

// The system keeps the first 15 bytes of the UTF-8 name; Qt's thread object keeps it whole.
void SetCurrentThreadName(const QString& AName);
// The system's name of the calling thread.
QString CurrentThreadName();
