/*
 * Collects folder overrides in memory, writes them under one key of the machine's store and reads
 * them back to place an application's internal folder. The service keeps the pairs,
 * EcrireSurchargesDansRegistre copies them out, and LireSurchargesRepertoires looks them up
 * without needing the service. GetRepertoireInterneApplication builds on that reading and falls
 * back to the system folder when no override is found.
 */
#include "core/system/SurchargeRepertoiresWindows.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/DossiersDuSysteme.h"
#include "core/system/Path.h"
#include "core/system/Registre.h"
#include "platform/HostInfo.h"
#include "platform/KeyValueStore.h"
#include "platform/UserDirs.h"
#include <QFileInfo>

VW_RESOURCESTRING(SCleSurchargeAbsente, "Élément introuvable : %s");
VW_RESOURCESTRING(SEchecEcritureSurcharges, "Impossible d'enregistrer les surcharges de répertoires dans « %s » : %s");

namespace {

// An empty folder stays empty, so that "nothing known" does not turn into the root "/".
QString AvecSeparateurFinal(QString ADossier)
{
    if (!ADossier.isEmpty() && !ADossier.endsWith(u'/')) ADossier += u'/';
    return ADossier;
}

QString LireValeur(const KeyValueStore& AMagasin, const QString& ANom)
{
    uint32_t type = 0;
    QByteArray donnees;
    // An error code reads as an empty text, so callers treat a missing value and an empty one
    // alike.
    if (AMagasin.QueryValue(QLatin1String(CleSurchargesRepertoires), ANom, type, donnees) != 0) return {};
    return TexteDeDonneesRegistre(donnees);
}

} // namespace

QString DossierSystemeDonneesCommunes()
{
    return QStringLiteral("/var/lib/");
}

QString DossierSystemeDocuments()
{
    return AvecSeparateurFinal(UserDirs::DocumentsDir());
}

bool TSurchargeRepertoireWindows::AjouterSurcharge(const QString& ACle, const QString& AValeur)
{
    // The first value of a key wins. FCles and FValeurs grow together, which lets the writer ask
    // for each listed key without meeting EListError.
    if (FValeurs.contains(ACle)) return false;
    FCles.append(ACle);
    FValeurs.insert(ACle, AValeur);
    return true;
}

QStringList TSurchargeRepertoireWindows::GetCles()
{
    return FCles;
}

QString TSurchargeRepertoireWindows::GetSurcharge(const QString& ACle)
{
    const auto i = FValeurs.constFind(ACle);
    if (i == FValeurs.cend()) throw EListError(Format(LoadResString(SCleSurchargeAbsente), ACle));
    return *i;
}

void EcrireSurchargesDansRegistre(ISurchargeRepertoiresWindows* ASurcharges)
{
    KeyValueStore magasin = MagasinRegistreMachine();
    const QString cle = QLatin1String(CleSurchargesRepertoires);
    const auto echec = [&](uint32_t ACode) {
        throw ERegistryException(Format(LoadResString(SEchecEcritureSurcharges), magasin.FilePath(), SystemErrorText(ACode)));
    };
    // The key must exist before its values are set. The first failure ends the writing, and
    // nothing here takes back the pairs already set.
    if (const uint32_t e = magasin.CreateKey(cle)) echec(e);
    for (const QString& nom : ASurcharges->GetCles())
        if (const uint32_t e = magasin.SetValue(cle, nom, WinErr::REG_SZ, DonneesDeTexteRegistre(ASurcharges->GetSurcharge(nom)))) echec(e);
}

TypeSurchargesRepertoires LireSurchargesRepertoires(const QString& AModule)
{
    TypeSurchargesRepertoires r;
    try {
        const KeyValueStore magasin = MagasinRegistreMachine();
        if (magasin.OpenKey(QLatin1String(CleSurchargesRepertoires)) != 0) return r;
        const QString module = AModule.isEmpty() ? HostInfo::ExecutablePath() : AModule;
        // The value named after the module's folder comes first, then the shared one: for
        // "/opt/vw/Admin", "/opt/vw" and then CSIDL_COMMON_APPDATA. Documents has the shared name
        // alone.
        r.DonneesCommunes = LireValeur(magasin, QFileInfo(module).absolutePath());
        if (r.DonneesCommunes.isEmpty()) r.DonneesCommunes = LireValeur(magasin, QLatin1String(NomValeurDonneesCommunes));
        r.Documents = LireValeur(magasin, QLatin1String(NomValeurDocuments));
    } catch (...) {
        // What was read so far stands.
    }
    return r;
}

QString GetRepertoireInterneApplication(const QString& AExecutable)
{
    QString commun = LireSurchargesRepertoires(AExecutable).DonneesCommunes;
    if (commun.isEmpty()) commun = DossierSystemeDonneesCommunes();
    const QString executable = AExecutable.isEmpty() ? HostInfo::ExecutablePath() : AExecutable;
    const QFileInfo info(executable);
    // Just the last suffix goes: "/opt/vw/Admin.bin" becomes "/opt/vw/Admin", but "Admin.v2.bin"
    // would keep "Admin.v2".
    QString nom = info.path() + u'/' + info.completeBaseName();
    // A local path is absolute: its leading separator names nothing.
    while (nom.startsWith(u'/')) nom.remove(0, 1);
    // Makes the whole path one folder name, "opt#vw#Admin", instead of nested folders. The leading
    // separators must go before this, or the name would begin with "#".
    nom.replace(u'/', u'#');
    nom.remove(u':');
    return AvecSeparateurFinal(TPath::Combine({commun, QStringLiteral("VelloriaWorks"), QStringLiteral("_Interne"),
                                               QStringLiteral("Applications"), nom}));
}
