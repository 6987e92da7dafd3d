#include "serialisation/types/CustomMethodes.h"
#include "core/containers/Orderings.h"
#include "core/text/Comparaisons.h"

void TMethodesBooleen::Ecrire(IFormatter* F, const bool& V) { F->EcrireBoolean(V); }
bool TMethodesBooleen::Lire(IFormatter* F) { return F->LireBoolean(); }

void TMethodesByte::Ecrire(IFormatter* F, const uint8_t& V) { F->EcrireInteger(int32_t(V)); }
uint8_t TMethodesByte::Lire(IFormatter* F) { return uint8_t(F->LireInteger()); }

void TMethodesBytes::Ecrire(IFormatter* F, const QByteArray& V) { F->EcrireBytes(V); }
QByteArray TMethodesBytes::Lire(IFormatter* F) { return F->LireBytes(); }
int8_t TMethodesBytes::Relation(const QByteArray& A, const QByteArray& B)
{
    const int c = A.compare(B);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void TMethodesCardinal::Ecrire(IFormatter* F, const uint32_t& V) { F->EcrireCardinal(V); }
uint32_t TMethodesCardinal::Lire(IFormatter* F) { return F->LireCardinal(); }

void TMethodesDateTime::Ecrire(IFormatter* F, const TDateTime& V) { F->EcrireTDateTime(V); }
TDateTime TMethodesDateTime::Lire(IFormatter* F) { return F->LireTDateTime(); }

void TMethodesDouble::Ecrire(IFormatter* F, const double& V) { F->EcrireDouble(V); }
double TMethodesDouble::Lire(IFormatter* F) { return F->LireDouble(); }
int8_t TMethodesDouble::Relation(double A, double B)
{
    return ComparerDoublesOrdreTotal(DoubleVersBits(A), DoubleVersBits(B));
}

void TMethodesInt64::Ecrire(IFormatter* F, const int64_t& V) { F->EcrireInt64(V); }
int64_t TMethodesInt64::Lire(IFormatter* F) { return F->LireInt64(); }

void TMethodesInteger::Ecrire(IFormatter* F, const int32_t& V) { F->EcrireInteger(V); }
int32_t TMethodesInteger::Lire(IFormatter* F) { return F->LireInteger(); }

void TMethodesIntegerDynArray::Ecrire(IFormatter* F, const QList<int32_t>& V) { F->EcrireTableauEntiers(V); }
QList<int32_t> TMethodesIntegerDynArray::Lire(IFormatter* F) { return F->LireTableauEntiers(); }

void TMethodesString::Ecrire(IFormatter* F, const QString& V) { F->EcrireString(V); }
QString TMethodesString::Lire(IFormatter* F) { return F->LireString(); }
int8_t TMethodesString::Relation(const QString& A, const QString& B)
{
    if (A.isSharedWith(B)) return 0;
    int32_t r = 0;
    ComparerChainesSansCasse(A, B, r);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
