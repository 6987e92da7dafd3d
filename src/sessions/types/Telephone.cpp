#include "sessions/types/Telephone.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SIndicatifPortableModifie,
                  "L'indicatif du téléphone portable a été modifié.\r\nIl n'était pas compatible avec le n° de téléphone.");
VW_RESOURCESTRING(SIndicatifVide,
                  "L'indicatif téléphonique ne peut pas être vide.\r\nL'indicatif par défaut (%s) sera utilisé.");

namespace {

// Mobile prefixes of the overseas departments and the code each implies, in the order looked up.
const struct
{
    const char16_t* Prefixe;
    const char16_t* Indicatif;
} PrefixesOutreMer[] = {{u"0694", u"594"}, {u"0690", u"590"}, {u"0696", u"596"}, {u"0692", u"262"}, {u"0693", u"262"}};

// The codes for which that correction applies.
const char16_t* const IndicatifsCorrigeables[] = {u"33", u"594", u"590", u"596", u"262"};

// The code whose numbers keep their leading zero in international form.
constexpr char16_t IndicatifGardantZero[] = u"225";

QString Chiffres(const QString& AValeur)
{
    QString r;
    r.reserve(AValeur.size());
    for (QChar c : AValeur)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

QString ChiffresNumero(const QString& AValeur)
{
    QString r = Chiffres(AValeur);
    if (r.size() > NombreMaxChiffresNumero) r = r.right(NombreMaxChiffresNumero);
    return r;
}

} // namespace

TypeTelephone TypeTelephone::Create(const QString& AIndicatif, const QString& ANumero)
{
    TypeTelephone t;
    t.SetIndicatif(AIndicatif);
    t.SetNumero(ANumero);
    return t;
}

void TypeTelephone::SetIndicatif(const QString& AValeur)
{
    FIndicatif = Chiffres(AValeur);
}

void TypeTelephone::SetNumero(const QString& AValeur)
{
    FNumero = ChiffresNumero(AValeur);
}

QString TypeTelephone::GetIndicatif() const
{
    return Chiffres(FIndicatif);
}

QString TypeTelephone::GetNumero() const
{
    return Chiffres(FNumero);
}

bool TypeTelephone::EstValide() const
{
    const QString n = GetNumero();
    if (n.isEmpty()) return false;
    bool ok = false;
    const qlonglong v = n.toLongLong(&ok);
    return ok && v != 0;
}

QString TypeTelephone::NumeroFormate() const
{
    // the mask's twelve positions, filled from the right
    const QString n = ChiffresNumero(FNumero);
    QString r;
    for (qsizetype i = 0; i < n.size(); ++i) {
        if (i > 0 && (n.size() - i) % 2 == 0) r += u' ';
        r += n[i];
    }
    return r.trimmed();
}

QString TypeTelephone::IndicatifFormate() const
{
    // "+", a blank and three digit positions filled from the right
    const QString c = GetIndicatif().right(3);
    return QStringLiteral("(+") + QString(4 - c.size(), u' ') + c + u')';
}

QString TypeTelephone::MasqueNumero()
{
    return QString::fromUtf16(MasqueNumeroTelephone);
}

TypeTelephone TypeTelephone::CorrigerIndicatifPortable(const TypeTelephone& ATelephone,
                                                       const QString& AIndicatifParDefaut, QString& AMessage)
{
    TypeTelephone r = ATelephone;
    AMessage.clear();
    const QString d = Chiffres(AIndicatifParDefaut);
    const QString numero = r.GetNumero();
    bool corrigeable = false;
    for (const char16_t* i : IndicatifsCorrigeables) corrigeable = corrigeable || d == QStringView(i);
    if (corrigeable && numero.size() > 3) {
        for (const auto& p : PrefixesOutreMer) {
            if (!numero.startsWith(QStringView(p.Prefixe))) continue;
            const QStringView implique(p.Indicatif);
            if (r.GetIndicatif() != implique) {
                r.SetIndicatif(implique.toString());
                AMessage = LoadResString(SIndicatifPortableModifie);
            }
            break;
        }
    }
    if (!numero.isEmpty() && r.GetIndicatif().isEmpty()) {
        r.SetIndicatif(d);
        AMessage = Format(LoadResString(SIndicatifVide), AIndicatifParDefaut);
    }
    return r;
}

TypeTelephone TypeTelephone::CorrigerIndicatifPortable(const TypeTelephone& ATelephone,
                                                       const QString& AIndicatifParDefaut)
{
    QString message;
    return CorrigerIndicatifPortable(ATelephone, AIndicatifParDefaut, message);
}

QString TypeTelephone::NumeroTelephoneFormatePourSMS(const QString& AIndicatif, const QString& ANumero)
{
    if (AIndicatif.isEmpty() || !Create(AIndicatif, ANumero).EstValide()) return ANumero;
    QString r;
    if (ANumero.startsWith(u'0') && AIndicatif != QString::fromUtf16(IndicatifGardantZero))
        r = AIndicatif + ANumero.mid(1);
    else
        r = AIndicatif + ANumero.trimmed();
    if (!AIndicatif.startsWith(u'+') && !AIndicatif.startsWith(QStringLiteral("00"))) r.prepend(u'+');
    return r;
}

TypeTelephoneChiffre TypeTelephoneChiffre::CreateDepuisTypeTelephone(const TypeTelephone& ATelephone,
                                                                     IFournisseurChiffreurs* AChiffreur)
{
    TypeTelephoneChiffre t;
    t.FIndicatif = TypeChaineChiffreeSensible::CreateEnClair(ATelephone.GetIndicatif(), AChiffreur);
    t.FNumero = TypeChaineChiffreeSensible::CreateEnClair(ATelephone.GetNumero(), AChiffreur);
    return t;
}

TypeTelephone TypeTelephoneChiffre::EnTypeTelephone(IFournisseurChiffreurs* AChiffreur) const
{
    return TypeTelephone::Create(FIndicatif.EnClair(AChiffreur), FNumero.EnClair(AChiffreur));
}

void TypeTelephoneChiffre::SetIndicatif(const QString& AValeur, IFournisseurChiffreurs* AChiffreur)
{
    FIndicatif = TypeChaineChiffreeSensible::CreateEnClair(Chiffres(AValeur), AChiffreur);
}

void TypeTelephoneChiffre::SetNumero(const QString& AValeur, IFournisseurChiffreurs* AChiffreur)
{
    FNumero = TypeChaineChiffreeSensible::CreateEnClair(ChiffresNumero(AValeur), AChiffreur);
}

QString TypeTelephoneChiffre::GetIndicatif(IFournisseurChiffreurs* AChiffreur) const
{
    return Chiffres(FIndicatif.EnClair(AChiffreur));
}

QString TypeTelephoneChiffre::GetNumero(IFournisseurChiffreurs* AChiffreur) const
{
    return ChiffresNumero(FNumero.EnClair(AChiffreur));
}
