/*
 * Gives registry-style access to two key/value files, one for the user and one for the machine.
 * Every read or write builds its store from the current path, so a changed path applies from the
 * next call. The two TRegistre classes report failures through a flag and a text instead of
 * raising: one carries UTF-16 texts, the other 32-bit integers. Both flags are reset when an
 * operation starts, so they describe the latest one only.
 */
#include "core/system/Registre.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "platform/KeyValueStore.h"
#include <QDir>
#include <QtEndian>

VW_RESOURCESTRING(SEchecOuvertureCleRegistre, "Échec à l'ouverture de la clé de registre \"%s\". Erreur #%d");

namespace {

QString GCheminUtilisateur;
QString GCheminMachine;

// English like the rest of these texts: they are meant for traces.
const QString SEchecCreation = QStringLiteral("CreateKey failed for path \"%s\"");
const QString SEchecEcriture = QStringLiteral("RegSetValueEx failed for path \"%s\" key \"%s\"");
const QString SEchecOuverture = QStringLiteral("OpenKey failed for path \"%s\"");
const QString SValeurAbsente = QStringLiteral("Key \"%s\" not found in path \"%s\"");
const QString STropLong = QStringLiteral("Path \"%s\" key \"%s\": longer than %d characters");

// Values have no limit of their own: the store says when one does not fit.
bool TropLong(const QString& APath, const QString& AKey)
{
    // A length of exactly LongueurMaxRegistre passes; one more is refused before the store is
    // touched.
    return APath.size() > LongueurMaxRegistre || AKey.size() > LongueurMaxRegistre;
}

} // namespace

QByteArray DonneesDeTexteRegistre(const QString& ATexte)
{
    // Two bytes for each UTF-16 unit, all written by the next line, so the buffer needs no
    // clearing: "é" becomes E9 00.
    QByteArray r(ATexte.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(ATexte.utf16(), ATexte.size(), r.data());
    return r;
}

QString TexteDeDonneesRegistre(const QByteArray& AOctets)
{
    QString r;
    // The bound leaves out a lone last byte, which cannot form a unit.
    for (qsizetype i = 0; i + 1 < AOctets.size(); i += 2) {
        const char16_t c = qFromLittleEndian<char16_t>(AOctets.constData() + i);
        if (c == 0) break;
        r += QChar(c);
    }
    return r;
}

QString CheminRegistreUtilisateur()
{
    if (!GCheminUtilisateur.isEmpty()) return GCheminUtilisateur;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an empty one; otherwise the file's place would
    // depend on the current folder.
    if (config.isEmpty() || !config.startsWith(u'/')) config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/VelloriaWorks/registre.kv");
}

QString CheminRegistreMachine()
{
    if (!GCheminMachine.isEmpty()) return GCheminMachine;
    return QStringLiteral("/var/lib/VelloriaWorks/registre.kv");
}

KeyValueStore MagasinRegistreUtilisateur()
{
    return KeyValueStore(CheminRegistreUtilisateur(), true);
}

KeyValueStore MagasinRegistreMachine()
{
    return KeyValueStore(CheminRegistreMachine());
}

void DefinirCheminsRegistre(const QString& AUtilisateur, const QString& AMachine)
{
    GCheminUtilisateur = AUtilisateur;
    GCheminMachine = AMachine;
}

namespace ObjRegistre {

void TRegistre::Echec(const QString& AMessage)
{
    fErrorMessage = AMessage;
    fWasError = true;
}

void TRegistre::Ecrire(KeyValueStore& AMagasin, const QString& Path, const QString& Key, const QString& Value)
{
    fWasError = false;
    if (TropLong(Path, Key)) return Echec(Format(STropLong, Path, Key, LongueurMaxRegistre));
    // The key is created before its value, and the first step that fails ends the write with its
    // own text.
    if (AMagasin.CreateKey(Path) != 0) return Echec(Format(SEchecCreation, Path));
    if (AMagasin.SetValue(Path, Key, WinErr::REG_SZ, DonneesDeTexteRegistre(Value)) != 0) Echec(Format(SEchecEcriture, Path, Key));
}

QString TRegistre::Lire(const KeyValueStore& AMagasin, const QString& Path, const QString& Key)
{
    fWasError = false;
    if (TropLong(Path, Key)) {
        Echec(Format(STropLong, Path, Key, LongueurMaxRegistre));
        return {};
    }
    if (AMagasin.OpenKey(Path) != 0) {
        Echec(Format(SEchecOuverture, Path));
        return {};
    }
    uint32_t type = 0;
    QByteArray donnees;
    // Any failure of the query is reported as an absent value, whatever its code.
    if (AMagasin.QueryValue(Path, Key, type, donnees) != 0) {
        Echec(Format(SValeurAbsente, Key, Path));
        return {};
    }
    // The whole value, whatever its length.
    return TexteDeDonneesRegistre(donnees);
}

void TRegistre::EcrireUserClef(const QString& Path, const QString& Key, const QString& Value)
{
    // Ecrire takes a modifiable reference, so the store needs a name here; the readers can pass a
    // temporary, which lives until the call ends.
    KeyValueStore magasin = MagasinRegistreUtilisateur();
    Ecrire(magasin, Path, Key, Value);
}

QString TRegistre::LireUserClef(const QString& Path, const QString& Key)
{
    return Lire(MagasinRegistreUtilisateur(), Path, Key);
}

QString TRegistre::LireClef(const QString& Path, const QString& Key)
{
    return Lire(MagasinRegistreMachine(), Path, Key);
}

} // namespace ObjRegistre

namespace VCLRegis {

void TRegistre::SetMessageErreur(const QString& AMessage)
{
    MessageErreur = AMessage;
    // The flag follows the text: an empty message clears the error, which is how LireEntier
    // begins.
    Erreur = !AMessage.isEmpty();
}

uint32_t TRegistre::LireEntier(const QString& ANom, uint32_t ADefaut, TypeVueRegistre)
{
    SetMessageErreur(QString());
    const KeyValueStore magasin = MagasinRegistreMachine();
    if (const uint32_t e = magasin.OpenKey(Chemin)) {
        // The store's own code goes into the text; a missing key gives "Erreur #2".
        SetMessageErreur(Format(LoadResString(SEchecOuvertureCleRegistre), Chemin, int32_t(e)));
        return ADefaut;
    }
    uint32_t type = 0;
    QByteArray donnees;
    // More than four bytes cannot be a 32-bit value and yields the default, with the same text as
    // an absent one.
    if (magasin.QueryValue(Chemin, ANom, type, donnees) != 0 || donnees.size() > 4) {
        SetMessageErreur(Format(SValeurAbsente, ANom, Chemin));
        return ADefaut;
    }
    // Shorter data is completed with zeros on the high side, the low byte coming first: 07 alone
    // reads as 7, 07 01 as 0x107, and an empty value as 0 without an error.
    donnees.resize(4, '\0');
    return qFromLittleEndian<uint32_t>(donnees.constData());
}

} // namespace VCLRegis
