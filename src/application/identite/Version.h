#pragma once
// The version of the running program, a base, a server or an update: a list of unsigned
// numbers (as a rule four: major, minor, release, build) with a total order, and its text,
// byte, formatter and XML forms.
#include "core/ObjetInterfacable.h"
#include "serialisation/types/Comparateurs.h"
#include "serialisation/types/DeclarationRecord.h"
#include "serialisation/xml/DOM.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <initializer_list>

struct IFormatter;

struct TypeVersion
{
    // Most significant first; empty: no version known.
    QList<uint32_t> Numeros;

    // A formatter form that announces more numbers than this is refused as unreadable.
    static constexpr int32_t NombreMaxNumeros = 32;

    TypeVersion() = default;
    TypeVersion(std::initializer_list<uint32_t> ANumeros) : Numeros(ANumeros) {}
    explicit TypeVersion(const QList<uint32_t>& ANumeros) : Numeros(ANumeros) {}
    // The first ANombreNumeros numbers of AVersion, the missing ones 0.
    TypeVersion(const TypeVersion& AVersion, int32_t ANombreNumeros);

    bool EstVide() const { return Numeros.isEmpty(); }
    QString EnChaine(const QString& ASeparateur = QStringLiteral("."), int32_t ACommencerA = 0) const;
    // Each run of decimal digits is one number; a run of ten digits or more gives false and an
    // empty version.
    static bool TryDepuisChaine(const QString& AChaine, TypeVersion& AVersion);

    // A shorter prefix comes first (1.2 < 1.2.0).
    static int32_t ComparerNumeros(const QList<uint32_t>& AGauche, const QList<uint32_t>& ADroite);
    static int32_t Comparer(const TypeVersion& AGauche, const TypeVersion& ADroite);
    friend bool operator==(const TypeVersion& A, const TypeVersion& B) { return Comparer(A, B) == 0; }
    friend bool operator!=(const TypeVersion& A, const TypeVersion& B) { return Comparer(A, B) != 0; }
    friend bool operator<(const TypeVersion& A, const TypeVersion& B) { return Comparer(A, B) < 0; }
    friend bool operator>(const TypeVersion& A, const TypeVersion& B) { return Comparer(A, B) > 0; }
    friend bool operator>=(const TypeVersion& A, const TypeVersion& B) { return Comparer(A, B) >= 0; }

    uint32_t VersionMajeure() const { return Numeros.isEmpty() ? 0 : Numeros.first(); }

    // Short form (one byte a number) when the first is below 255 and the others at most 255;
    // otherwise 255 then four bytes a number, most significant byte first.
    explicit operator QByteArray() const;
    // Raises "Numéros de version invalides." for a long form whose length is not 1 + 4n.
    static TypeVersion DepuisOctets(const QByteArray& AOctets);

    // The count (Integer) then each number (Cardinal).
    void Serialiser(IFormatter* AFormateur) const;
    void Deserialiser(IFormatter* AFormateur);

    // Replaces the node's "TypeVersion" child; returns the new element.
    TNoeudDOM SerialiserDansXml(TNoeudDOM ANoeud) const;
    // Empty without a "TypeVersion" child; a number that does not read raises EConvertError.
    void DeserialiserDepuisXml(const TNoeudDOM& ANoeud);
};
VW_RECORD(TypeVersion, Numeros)

// Exactly four numbers, the fourth above 127: builds the update client treats apart.
bool QuatriemeNumeroSuperieurA127(const TypeVersion& AVersion);

// The comparer that code comparing values through their type information finds for TypeVersion.
class TComparerVersion : public TComparerDecl
{
public:
    static int32_t ComparerVersion(const void* A, const void* B);
    static RefPtr<IComparateurNonType> GetComparateur();
};

// --- The running executable (read once, at the first use) ---

VW_ENUM(TypePlateforme, uint8_t, win32, win64, osx64);

TypeVersion VersionExecutable();
TypePlateforme PlateformeExecutable();
// The platform under which the update client names the executable's component.
TypePlateforme PlateformeExecutableMiseAJour();
