#pragma once
// Lengths are written for 96 pixels per inch and scaled when used. Qt's logical pixels are
// those design pixels, so the current resolution is 96 on every screen.
#include <cstdint>

int32_t GetPPICourant();
// Truncation toward zero of value × ppi ÷ 96.
int32_t ScaleValeurDPI(int32_t AValeur, int32_t APPI);
int32_t ScaleSelonDPI(int32_t AValeur);
