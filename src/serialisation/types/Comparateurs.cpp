#include "serialisation/types/Comparateurs.h"
#include "core/Guid.h"
#include "core/containers/Orderings.h"
#include "core/text/Comparaisons.h"
#include "serialisation/Serialisation.h"
#include <QByteArray>
#include <QHash>
#include <cstring>

namespace {

template <typename T>
int32_t Relation(const void* A, const void* B)
{
    const T a = *static_cast<const T*>(A);
    const T b = *static_cast<const T*>(B);
    return a < b ? -1 : (b < a ? 1 : 0);
}

int32_t Octets(const void* A, const void* B, int32_t ATaille)
{
    int32_t r = 0;
    ComparerTampons(A, B, ATaille, r);
    return r;
}

template <int32_t N>
int32_t OctetsFixes(const void* A, const void* B)
{
    return Octets(A, B, N);
}

template <typename T, typename L, typename E>
void Serialiser(bool AMode, void* AContenu, L ALire, E AEcrire)
{
    if (AMode) *static_cast<T*>(AContenu) = ALire();
    else AEcrire(*static_cast<const T*>(AContenu));
}

QHash<const TTypeInfo*, TAttributsType>& Attributs()
{
    static QHash<const TTypeInfo*, TAttributsType> a;
    return a;
}

} // namespace

int32_t TComparateurEnsemble::ComparerValeurs(const void* A, const void* B)
{
    return Octets(A, B, FSize);
}

int32_t TBaseComparer::ComparerAnsiChar(const void* A, const void* B) { return Relation<uint8_t>(A, B); }
int32_t TBaseComparer::ComparerBoolean(const void* A, const void* B) { return Relation<uint8_t>(A, B); }
int32_t TBaseComparer::ComparerByte(const void* A, const void* B) { return Relation<uint8_t>(A, B); }
int32_t TBaseComparer::ComparerShortInt(const void* A, const void* B) { return Relation<int8_t>(A, B); }
int32_t TBaseComparer::ComparerChar(const void* A, const void* B) { return Relation<uint16_t>(A, B); }
int32_t TBaseComparer::ComparerWord(const void* A, const void* B) { return Relation<uint16_t>(A, B); }
int32_t TBaseComparer::ComparerSmallInt(const void* A, const void* B) { return Relation<int16_t>(A, B); }
int32_t TBaseComparer::ComparerInteger(const void* A, const void* B) { return Relation<int32_t>(A, B); }
int32_t TBaseComparer::ComparerCardinal(const void* A, const void* B) { return Relation<uint32_t>(A, B); }
int32_t TBaseComparer::ComparerInt64(const void* A, const void* B) { return Relation<int64_t>(A, B); }
int32_t TBaseComparer::ComparerUInt64(const void* A, const void* B) { return Relation<uint64_t>(A, B); }

int32_t TBaseComparer::ComparerDate(const void* A, const void* B)
{
    const double a = *static_cast<const double*>(A);
    const double b = *static_cast<const double*>(B);
    return b > a ? -1 : (b < a ? 1 : 0);
}

int32_t TBaseComparer::ComparerDouble(const void* A, const void* B)
{
    return ComparerDoublesOrdreTotal(DoubleVersBits(*static_cast<const double*>(A)),
                                     DoubleVersBits(*static_cast<const double*>(B)));
}

int32_t TBaseComparer::ComparerSingle(const void* A, const void* B)
{
    return ComparerDoublesOrdreTotal(DoubleVersBits(double(*static_cast<const float*>(A))),
                                     DoubleVersBits(double(*static_cast<const float*>(B))));
}

int32_t TBaseComparer::ComparerTexte(const void* A, const void* B)
{
    int32_t r = 0;
    ComparerChainesSansCasse(*static_cast<const QString*>(A), *static_cast<const QString*>(B), r);
    return r;
}

int32_t TBaseComparer::ComparerTObject(const void* A, const void* B) { return Relation<uintptr_t>(A, B); }
int32_t TBaseComparer::ComparerTGUID(const void* A, const void* B) { return Octets(A, B, 16); }
int32_t TBaseComparer::ComparerEnsembleDeuxOctets(const void* A, const void* B) { return OctetsFixes<2>(A, B); }
int32_t TBaseComparer::ComparerEnsembleQuatreOctets(const void* A, const void* B) { return OctetsFixes<4>(A, B); }
int32_t TBaseComparer::ComparerEnsembleCinqOctets(const void* A, const void* B) { return OctetsFixes<5>(A, B); }
int32_t TBaseComparer::ComparerEnsembleSixOctets(const void* A, const void* B) { return OctetsFixes<6>(A, B); }
int32_t TBaseComparer::ComparerEnsembleSeptOctets(const void* A, const void* B) { return OctetsFixes<7>(A, B); }
int32_t TBaseComparer::ComparerEnsembleHuitOctets(const void* A, const void* B) { return OctetsFixes<8>(A, B); }
int32_t TBaseComparer::ComparerEnsembleNeufOctets(const void* A, const void* B) { return OctetsFixes<9>(A, B); }

int32_t TBaseComparer::ComparerBlob(const void* A, const void* B)
{
    const QByteArray& a = *static_cast<const QByteArray*>(A);
    const QByteArray& b = *static_cast<const QByteArray*>(B);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return Octets(a.constData(), b.constData(), int32_t(a.size()));
}

RefPtr<IComparateurNonType> TBaseComparer::Enveloppe(TFonctionComparaison AFonction)
{
    return RefPtr<IComparateurNonType>(NewObject<TComparateurNonTypeFoncComparaison>(AFonction));
}

void TBaseSerialiseur::SerialiserBool(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<bool>(AMode, AContenu, [&] { return AFormateur->LireBoolean(); },
                     [&](bool v) { AFormateur->EcrireBoolean(v); });
}

void TBaseSerialiseur::SerialiserChar(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<QChar>(AMode, AContenu, [&] { return AFormateur->LireChar(); },
                      [&](QChar v) { AFormateur->EcrireChar(v); });
}

void TBaseSerialiseur::SerialiserShortInt(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<int8_t>(AMode, AContenu, [&] { return AFormateur->LireShortInt(); },
                       [&](int8_t v) { AFormateur->EcrireShortInt(v); });
}

void TBaseSerialiseur::SerialiserByte(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<uint8_t>(AMode, AContenu, [&] { return AFormateur->LireByte(); },
                        [&](uint8_t v) { AFormateur->EcrireByte(v); });
}

void TBaseSerialiseur::SerialiserSmallInt(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<int16_t>(AMode, AContenu, [&] { return AFormateur->LireSmallInt(); },
                        [&](int16_t v) { AFormateur->EcrireSmallInt(v); });
}

void TBaseSerialiseur::SerialiserWord(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<uint16_t>(AMode, AContenu, [&] { return AFormateur->LireWord(); },
                         [&](uint16_t v) { AFormateur->EcrireWord(v); });
}

void TBaseSerialiseur::SerialiserInteger(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<int32_t>(AMode, AContenu, [&] { return AFormateur->LireInteger(); },
                        [&](int32_t v) { AFormateur->EcrireInteger(v); });
}

void TBaseSerialiseur::SerialiserCardinal(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<uint32_t>(AMode, AContenu, [&] { return AFormateur->LireCardinal(); },
                         [&](uint32_t v) { AFormateur->EcrireCardinal(v); });
}

void TBaseSerialiseur::SerialiserInt64(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<int64_t>(AMode, AContenu, [&] { return AFormateur->LireInt64(); },
                        [&](int64_t v) { AFormateur->EcrireInt64(v); });
}

void TBaseSerialiseur::SerialiserSingle(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<float>(AMode, AContenu, [&] { return AFormateur->LireSingle(); },
                      [&](float v) { AFormateur->EcrireSingle(v); });
}

void TBaseSerialiseur::SerialiserDouble(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<double>(AMode, AContenu, [&] { return AFormateur->LireDouble(); },
                       [&](double v) { AFormateur->EcrireDouble(v); });
}

void TBaseSerialiseur::SerialiserTDateTime(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<TDateTime>(AMode, AContenu, [&] { return AFormateur->LireTDateTime(); },
                          [&](TDateTime v) { AFormateur->EcrireTDateTime(v); });
}

void TBaseSerialiseur::SerialiserString(bool AMode, void* AContenu, IFormatter* AFormateur)
{
    Serialiser<QString>(AMode, AContenu, [&] { return AFormateur->LireString(); },
                        [&](const QString& v) { AFormateur->EcrireString(v); });
}

const TAttributsType* TAttributsType::De(const TTypeInfo* AInfo)
{
    const auto i = Attributs().constFind(AInfo);
    return i == Attributs().constEnd() ? nullptr : &*i;
}

TDeclarationAttributsType::TDeclarationAttributsType(const TTypeInfo* AInfo, RefPtr<IComparateurNonType> (*AComparateur)(),
                                                     TSerialiseur_ (*ASerialiseur)(), TClassStringReprDecl AStringRepr)
{
    TAttributsType& a = Attributs()[AInfo];
    if (AComparateur) a.DefaultComparer = AComparateur();
    if (ASerialiseur) a.DefaultSerializer = ASerialiseur();
    a.DefaultStringRepr = AStringRepr;
}
