#pragma once
// Test data: ALongueur bytes that vary from one to the next.
#include <QByteArray>
#include <cstdint>

inline QByteArray OctetsEssai(int ALongueur, uint8_t ADepart = 0)
{
    QByteArray o(ALongueur, Qt::Uninitialized);
    for (int i = 0; i < ALongueur; ++i) o[i] = char(uint8_t(ADepart + 7 * i + 1));
    return o;
}
