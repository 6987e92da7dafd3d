#include "sessions/types/ChiffreursLogin.h"
#include "security/FabriqueChiffreurs.h"
#include "sessions/types/ConstantesSessions.h"
#include "sessions/types/TypesLogin.h"
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

namespace {

constexpr uint16_t IgnorerCasse = 1u << uint8_t(TypeOptionComparaison::coIgnoreCase);
constexpr uint16_t IgnorerNonEspacants = 1u << uint8_t(TypeOptionComparaison::coIgnoreNonSpace);
static_assert(OptionsComparaisonCleIdentification == (IgnorerCasse | IgnorerNonEspacants));

const UChar* U(const QString& ATexte)
{
    return reinterpret_cast<const UChar*>(ATexte.utf16());
}

// One ICU pass into a new text, grown once when the first guess is short.
template <typename F>
QString AppliquerIcu(const QString& ATexte, F&& AConversion)
{
    QString r(ATexte.size() * 2 + 8, Qt::Uninitialized);
    UErrorCode erreur = U_ZERO_ERROR;
    int32_t n = AConversion(reinterpret_cast<UChar*>(r.data()), int32_t(r.size()), &erreur);
    if (erreur == U_BUFFER_OVERFLOW_ERROR) {
        r.resize(n);
        erreur = U_ZERO_ERROR;
        n = AConversion(reinterpret_cast<UChar*>(r.data()), int32_t(r.size()), &erreur);
    }
    if (U_FAILURE(erreur)) return ATexte;   // only on memory exhaustion: the text as given
    r.resize(n);
    return r;
}

QString Normaliser(const QString& ATexte, const UNormalizer2* ANormaliseur)
{
    return AppliquerIcu(ATexte, [&](UChar* ASortie, int32_t ATaille, UErrorCode* AErreur) {
        return unorm2_normalize(ANormaliseur, U(ATexte), int32_t(ATexte.size()), ASortie, ATaille, AErreur);
    });
}

// The cipher of a key text, the text wiped once it is made.
RefPtr<IChiffreur> ChiffreurDeCle(QString& ACle)
{
    RefPtr<IChiffreur> r = CreerChiffreurAESDepuisChaine(ACle);
    EffacerTexte(ACle);
    return r;
}

} // namespace

QString PreparerPourComparaison(const QString& ATexte, uint16_t AOptions)
{
    if (ATexte.isEmpty() || !(AOptions & (IgnorerCasse | IgnorerNonEspacants))) return ATexte;
    QString r = ATexte;
    for (QChar& c : r) {
        if (c.unicode() == 0x0131) c = QLatin1Char('i');
        else if (c.unicode() == 0x0130) c = QLatin1Char('I');
    }
    UErrorCode erreur = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&erreur);
    const UNormalizer2* nfc = unorm2_getNFCInstance(&erreur);
    if (U_FAILURE(erreur)) return r;
    r = Normaliser(r, nfd);
    if (AOptions & IgnorerNonEspacants) {
        QString sans;
        sans.reserve(r.size());
        for (qsizetype i = 0; i < r.size(); ++i) {
            char32_t c = r[i].unicode();
            qsizetype longueur = 1;
            if (r[i].isHighSurrogate() && i + 1 < r.size() && r[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(r[i], r[i + 1]);
                longueur = 2;
            }
            if (u_charType(UChar32(c)) != U_NON_SPACING_MARK) sans += QStringView(r).mid(i, longueur);
            i += longueur - 1;
        }
        r = sans;
    }
    if (AOptions & IgnorerCasse) {
        const QString source = r;
        r = AppliquerIcu(source, [&](UChar* ASortie, int32_t ATaille, UErrorCode* AErreur) {
            return u_strFoldCase(ASortie, ATaille, U(source), int32_t(source.size()), U_FOLD_CASE_DEFAULT, AErreur);
        });
    }
    return Normaliser(r, nfc);
}

QString TexteCleIdentification(const QString& ALogin)
{
    const QChar d(ConstantesSessions::DelimiteurCleLogin);
    return d + PreparerPourComparaison(ALogin, OptionsComparaisonCleIdentification) + d;
}

QString TexteCleAuthentification(const QString& ALogin, uint16_t AModeLogin, const QString& AEmpreinte)
{
    const QChar d(ConstantesSessions::DelimiteurCleLogin);
    return d + PreparerPourComparaison(ALogin, AModeLogin) + QChar(ConstantesSessions::SeparateurCleLogin) + AEmpreinte + d;
}

void EffacerTexte(QString& ATexte)
{
    // detach first: a shared copy would be wiped for its other holders too
    if (ATexte.isEmpty()) return;
    ATexte.detach();
    volatile char16_t* p = reinterpret_cast<char16_t*>(ATexte.data());
    for (qsizetype i = 0; i < ATexte.size(); ++i) p[i] = 0;
    ATexte.clear();
}

RefPtr<IChiffreur> CreerChiffreurLogin(const TypeLoginChiffre& ALogin)
{
    QString login = ClairOuVide(ALogin);
    QString cle = TexteCleIdentification(login);
    EffacerTexte(login);
    return ChiffreurDeCle(cle);
}

RefPtr<IChiffreur> CreerChiffreurLoginMotDePasse(const TypeLoginChiffre& ALogin, uint16_t AOptionsNormalisation,
                                                 const TypeMotDePasseChiffre& AMotDePasse)
{
    QString login = ClairOuVide(ALogin);
    QString motDePasse = ClairOuVide(AMotDePasse);
    QString cle = TexteCleAuthentification(login, AOptionsNormalisation, motDePasse);
    EffacerTexte(login);
    EffacerTexte(motDePasse);
    return ChiffreurDeCle(cle);
}
