#pragma once
// Integers written with the thousands separator of the format settings.
#include <QString>
#include <cstdint>

// "-" and the absolute value for a negative value (the most negative one included); the digits
// grouped by three from the right with the thousands separator of the format settings.
QString EntierAvecSeparateurMilliers(int64_t AValeur);
