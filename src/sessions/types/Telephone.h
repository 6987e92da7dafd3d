#pragma once
// Telephone numbers kept as two digit strings, the international dialling code and the
// subscriber number, normalised on every write; their display forms, the correction of a
// mobile number's code for France and its overseas departments, the full number for text
// messages, and the enciphered twin that the users table keeps.
#include "core/EnumSet.h"
#include "security/TypeChaineChiffree.h"
#include <QString>

VW_ENUM(TypeGenreTelephone, uint8_t, TGTFixe, TGTMobile, TGTBureau, TGTFax);
using TypeGenresTelephones = EnumSet<TypeGenreTelephone>;

struct TypeInfoTelephone
{
    QString Numero;
    QString Indicatif;
    TypeGenreTelephone Genre = TypeGenreTelephone::TGTFixe;
};

// Edit masks: 12 digits in six pairs filled from the right; a "+" then up to three digits.
inline constexpr char16_t MasqueNumeroTelephone[] = u"!99 99 99 99 99 99;0;\u2013";
inline constexpr char16_t MasqueIndicatifTelephone[] = u"!\\+\\ 999;0; ";
// The most digits a subscriber number keeps.
inline constexpr int32_t NombreMaxChiffresNumero = 12;

struct TypeTelephone
{
    static TypeTelephone Create(const QString& AIndicatif, const QString& ANumero);

    // Keeps the digits only.
    void SetIndicatif(const QString& AValeur);
    // Keeps the digits only, and of more than 12 the last 12.
    void SetNumero(const QString& AValeur);
    QString GetIndicatif() const;
    QString GetNumero() const;
    // A number that is not all zeros; the code plays no part.
    bool EstValide() const;
    // Pairs of digits from the right, one blank between pairs.
    QString NumeroFormate() const;
    // "(+" and the code right-aligned in four positions, then ")".
    QString IndicatifFormate() const;
    static QString MasqueNumero();

    // A copy whose code matches an overseas mobile prefix, or takes the default code when it
    // has none; AMessage tells what was changed (empty when nothing).
    static TypeTelephone CorrigerIndicatifPortable(const TypeTelephone& ATelephone, const QString& AIndicatifParDefaut,
                                                   QString& AMessage);
    static TypeTelephone CorrigerIndicatifPortable(const TypeTelephone& ATelephone, const QString& AIndicatifParDefaut);
    // The full number to send a text message to.
    static QString NumeroTelephoneFormatePourSMS(const QString& AIndicatif, const QString& ANumero);

    QString FIndicatif;
    QString FNumero;
};

// The same two parts, each enciphered with the base's cipher for sensitive data.
struct TypeTelephoneChiffre
{
    static TypeTelephoneChiffre CreateDepuisTypeTelephone(const TypeTelephone& ATelephone,
                                                          IFournisseurChiffreurs* AChiffreur);
    TypeTelephone EnTypeTelephone(IFournisseurChiffreurs* AChiffreur) const;
    void SetIndicatif(const QString& AValeur, IFournisseurChiffreurs* AChiffreur);
    void SetNumero(const QString& AValeur, IFournisseurChiffreurs* AChiffreur);
    QString GetIndicatif(IFournisseurChiffreurs* AChiffreur) const;
    QString GetNumero(IFournisseurChiffreurs* AChiffreur) const;

    TypeChaineChiffreeSensible FIndicatif;
    TypeChaineChiffreeSensible FNumero;
};
VW_RECORD_INVOCABLE(TypeTelephoneChiffre, FIndicatif, FNumero)
