/*
 * Turns the consoles' explorer requests into work on one real folder. A request method first runs
 * its inherited scripted version, stops there if no folder was set, then checks what it was sent,
 * acts on the disk or on the share list, and sends its reply through the proxy given by
 * Consoles(). A refusal travels either as false in the ordinary reply or as a message through
 * Echec. The folder, the server and the shares are globals, so all instances of the service share
 * them; LireOption and Declarer must have filled the first two before any reply can leave.
 */
#include "systeme_fichiers_essai.h"

#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "communication/ProxyInvocateurMultiple.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Absolute and cleaned by LireOption. Empty means the option was not given, and the request
// methods then stop after their inherited call.
QString GRacine;                   // NOLINT: the program's one folder
// Not owned. Null until Declarer runs, and replies are silently dropped until then.
IInterlocuteur* GServeur = nullptr;   // NOLINT
// Shares declared by the consoles, held in memory only; DeclarerPartageAsync keeps each Chemin
// unique.
TDisqueOuPartageDynArray GPartages;   // NOLINT

// The result is empty while there is no server, which is why callers test it before replying.
RefPtr<IServiceNotifSystemeFichierADistance> Consoles()
{
    return GServeur ? GetProxy<IServiceNotifSystemeFichierADistance>(*GServeur->GetGestionnaireInvocateursMultiplesCS())
                    : RefPtr<IServiceNotifSystemeFichierADistance>();
}

// Inside the folder only, ".." resolved first.
bool Dedans(const QString& AChemin)
{
    // With an empty root the prefix below would be "/" alone, and every absolute path would pass.
    if (GRacine.isEmpty() || AChemin.isEmpty()) return false;
    // With the root /tmp/d, "/tmp/d/../x" becomes "/tmp/x" and is refused; without this step it
    // would pass the prefix test.
    const QString propre = QDir::cleanPath(AChemin);
    // The added slash keeps out siblings: "/tmp/d2" starts with "/tmp/d" but not with "/tmp/d/".
    // The root itself needs the equality test.
    return propre == GRacine || propre.startsWith(GRacine + u'/');
}

// Reads the owner's permission bits instead of asking whether this process has access, so a folder
// set to mode 000 is refused even when the program runs as root. Both bits are needed: read to
// list the folder, execute to enter it.
bool Atteignable(const QString& ADossier)
{
    const QFileInfo i(ADossier);
    return Dedans(ADossier) && i.isDir() && (i.permissions() & QFileDevice::ExeOwner) && (i.permissions() & QFileDevice::ReadOwner);
}

// A path that does not exist has no permission bits, so a file still to be created counts as not
// writable.
bool Inscriptible(const QString& AChemin)
{
    return QFileInfo(AChemin).permissions() & QFileDevice::WriteOwner;
}

// The origin once per listing: building it calls mktime, which rereads the time zone each time.
qint64 OrigineDates()
{
    // Day zero of TDateTime, taken at local midnight.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).toMSecsSinceEpoch();
}

// Days since the origin, with the time of day as the fraction: 36 hours after it is 129600000 ms,
// which gives 1.5.
TDateTime VersDateTime(const QDateTime& ADate, qint64 AOrigine)
{
    return double(ADate.toMSecsSinceEpoch() - AOrigine) / 86400000.0;
}

// Accepts one path component only, so that joining it to a checked parent cannot lead out of that
// parent. The backslash is refused too, although Unix allows it in a name.
bool NomSimple(const QString& ANom)
{
    return !ANom.isEmpty() && ANom != QStringLiteral(".") && ANom != QStringLiteral("..") && !ANom.contains(u'/') &&
           !ANom.contains(u'\\');
}

// The failure reply carries the request's identifier so the console can match it. It returns void,
// which lets the request methods write "return Echec(...)" and send no second reply.
void Echec(const TGUID& AId, const QString& AMessage)
{
    if (const auto c = Consoles()) c->SurException(AId, AMessage);
}

} // namespace

bool TServiceSystemeFichiersEssai::LireOption(const QString& AOption)
{
    if (!AOption.startsWith(QStringLiteral("fichiers="))) return false;
    // Skips the 9 characters of "fichiers=". A relative folder is resolved against the current
    // directory: "fichiers=a/../b" started in /tmp gives "/tmp/b".
    GRacine = QDir::cleanPath(QFileInfo(AOption.mid(9)).absoluteFilePath());
    return true;
}

void TServiceSystemeFichiersEssai::Declarer(IInterlocuteur* AServeur)
{
    GServeur = AServeur;
    PublierNotificationEssai(AServeur, DescriptionDe<IServiceNotifSystemeFichierADistance>().Get());
}

void TServiceSystemeFichiersEssai::GetInfosServeurAsync(const QString& ACible, const TGUID& AId)
{
    inherited::GetInfosServeurAsync(ACible, AId);
    if (GRacine.isEmpty()) return;
    // The first path ends with a slash; Dedans cleans it back to the root when a console sends it
    // in a request. The second drive has an empty path, which Dedans refuses.
    const TDisqueOuPartageDynArray disques{{QStringLiteral("Données"), GRacine + u'/'}, {QStringLiteral("Lecteur vide"), QString()}};
    if (const auto c = Consoles()) c->SurReponseInfosServeurAsync(AId, QStringLiteral("planning"), QStringLiteral("ECOLE"),
                                                                   QStringLiteral("SRV-ESSAI"), disques, GPartages);
}

void TServiceSystemeFichiersEssai::GetPartageMemorisesAsync(const QString& ACible, const TGUID& AId)
{
    inherited::GetPartageMemorisesAsync(ACible, AId);
    if (GRacine.isEmpty()) return;
    if (const auto c = Consoles()) c->SurReponsePartageMemorisesAsync(AId, GPartages);
}

void TServiceSystemeFichiersEssai::EstUnCheminAccessibleAsync(const QString& ACible, const TGUID& AId, const QString& AChemin,
                                                              bool AFichier, bool AEcriture)
{
    inherited::EstUnCheminAccessibleAsync(ACible, AId, AChemin, AFichier, AEcriture);
    if (GRacine.isEmpty()) return;
    const QFileInfo i(AChemin);
    // A file must exist, lie in a folder that can be entered, and be named without a trailing
    // slash. A folder only has to be reachable itself.
    bool r = AFichier ? Dedans(AChemin) && i.isFile() && Atteignable(i.absolutePath()) && !AChemin.endsWith(u'/')
                      : Atteignable(AChemin);
    // Writing can only narrow an answer that is already true.
    if (r && AEcriture) r = Inscriptible(AChemin);
    if (const auto c = Consoles()) c->SurReponseEstUnCheminAccessibleAsync(AId, r);
}

void TServiceSystemeFichiersEssai::TesterDroitEcritureFichierAsync(const QString& ACible, const TGUID& AId, const QString& AChemin)
{
    inherited::TesterDroitEcritureFichierAsync(ACible, AId, AChemin);
    if (GRacine.isEmpty()) return;
    // The file must already exist, since Inscriptible is false for a missing one.
    const bool r = Dedans(AChemin) && Inscriptible(AChemin);
    if (const auto c = Consoles())
        c->SurReponseTestDroitEcritureFichierAsync(AId, r, r ? QString() : QStringLiteral("Accès refusé : ") + AChemin);
}

void TServiceSystemeFichiersEssai::GetRepertoiresFilsAsync(const QString& ACible, const TGUID& AId, const QString& APere,
                                                           bool ACaches)
{
    inherited::GetRepertoiresFilsAsync(ACible, AId, APere, ACaches);
    if (GRacine.isEmpty()) return;
    if (!Atteignable(APere)) return Echec(AId, QStringLiteral("Accès refusé : ") + APere);
    QList<QString> fils;
    const QDir::Filters filtres = QDir::Dirs | QDir::NoDotAndDotDot | (ACaches ? QDir::Hidden : QDir::Filters());
    // Absolute paths are sent, so a console can pass one back unchanged as the next APere.
    for (const QFileInfo& i : QDir(APere).entryInfoList(filtres, QDir::Name | QDir::IgnoreCase)) fils << i.absoluteFilePath();
    if (const auto c = Consoles()) c->SurReponseRepertoiresFilsAsync(AId, fils);
}

void TServiceSystemeFichiersEssai::GetRepertoiresEtFichiersAsync(const QString& ACible, const TGUID& AId, const QString& APere,
                                                                 const TTableauOuvert<QString>& AFiltres, bool ACaches)
{
    inherited::GetRepertoiresEtFichiersAsync(ACible, AId, APere, AFiltres, ACaches);
    if (GRacine.isEmpty()) return;
    if (!Atteignable(APere)) return Echec(AId, QStringLiteral("Accès refusé : ") + APere);
    QStringList masques;
    // QDir takes "*.*" literally and would leave out a name without a dot, such as LISEZMOI; "*"
    // lists them all. An empty filter list also lists every file.
    for (const QString& m : AFiltres) masques << (m == QStringLiteral("*.*") ? QStringLiteral("*") : m);
    const QDir::Filters caches = ACaches ? QDir::Hidden : QDir::Filters();
    TFichierOuRepertoireDynArray r;
    const QDir d(APere);
    const qint64 origine = OrigineDates();
    // Folders come first and ignore the masks, so a filter such as "*.txt" still leaves them open
    // to browsing. Their size is sent as 0.
    for (const QFileInfo& i : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | caches, QDir::Name | QDir::IgnoreCase))
        r.append({false, i.fileName(), 0, VersDateTime(i.lastModified(), origine)});
    for (const QFileInfo& i : d.entryInfoList(masques, QDir::Files | caches, QDir::Name | QDir::IgnoreCase))
        r.append({true, i.fileName(), i.size(), VersDateTime(i.lastModified(), origine)});
    if (const auto c = Consoles()) c->SurReponseRepertoiresEtFichiersAsync(AId, r);
}

void TServiceSystemeFichiersEssai::CreerDossierAsync(const QString& ACible, const TGUID& AId, const QString& APere,
                                                     const QString& ANom)
{
    inherited::CreerDossierAsync(ACible, AId, APere, ANom);
    if (GRacine.isEmpty()) return;
    // The order matters: mkdir runs only once the name and the parent are accepted. It also fails
    // when the folder already exists, which is reported the same way.
    if (!NomSimple(ANom) || !Atteignable(APere) || !QDir(APere).mkdir(ANom))
        return Echec(AId, QStringLiteral("Impossible de créer le dossier ") + ANom);
    if (const auto c = Consoles()) c->SurReponseCreerDossierAsync(AId);
}

void TServiceSystemeFichiersEssai::RenommerDossierAsync(const QString& ACible, const TGUID& AId, const QString& APere,
                                                        const QString& AAncien, const QString& ANouveau)
{
    inherited::RenommerDossierAsync(ACible, AId, APere, AAncien, ANouveau);
    if (GRacine.isEmpty()) return;
    // Both names are checked, because either one could otherwise point outside APere: an old name
    // "../x" would pull in a folder from elsewhere.
    if (!NomSimple(AAncien) || !NomSimple(ANouveau) || !Atteignable(APere) || !QDir(APere).rename(AAncien, ANouveau))
        return Echec(AId, QStringLiteral("Impossible de renommer le dossier ") + AAncien);
    if (const auto c = Consoles()) c->SurReponseRenommerDossierAsync(AId);
}

void TServiceSystemeFichiersEssai::DeclarerPartageAsync(const QString& ACible, const TGUID& AId, const QString& APartage)
{
    inherited::DeclarerPartageAsync(ACible, AId, APartage);
    if (GRacine.isEmpty()) return;
    // Two leading backslashes or two leading slashes are accepted, as in //srv/docs. Only this
    // prefix is examined; the share is not contacted.
    if (!APartage.startsWith(QStringLiteral("\\\\")) && !APartage.startsWith(QStringLiteral("//")))
        return Echec(AId, QStringLiteral("Nom de partage invalide"));
    // A share declared twice is stored once, yet the second request is still answered as a
    // success. The comparison is on the exact text, so the slash and backslash spellings of one
    // share make two entries.
    if (std::none_of(GPartages.begin(), GPartages.end(), [&](const TypeDisqueOuPartage& p) { return p.Chemin == APartage; }))
        GPartages.append({APartage, APartage});
    if (const auto c = Consoles()) c->SurReponseDeclarerPartageAsync(AId);
}

void TServiceSystemeFichiersEssai::SupprimerDeclarationPartageAsync(const QString& ACible, const TGUID& AId,
                                                                    const QString& APartage)
{
    inherited::SupprimerDeclarationPartageAsync(ACible, AId, APartage);
    if (GRacine.isEmpty()) return;
    // Removing an unknown share changes nothing and is answered as a success.
    GPartages.removeIf([&](const TypeDisqueOuPartage& p) { return p.Chemin == APartage; });
    if (const auto c = Consoles()) c->SurReponseSupprimerDeclarationPartageAsync(AId);
}

void TServiceSystemeFichiersEssai::RecupererContenuFichierAsync(const QString& ACible, const TGUID& AId, const QString& AChemin)
{
    inherited::RecupererContenuFichierAsync(ACible, AId, AChemin);
    if (GRacine.isEmpty()) return;
    QFile f(AChemin);
    // The path is tested before open, so a file outside the folder is never opened.
    if (!Dedans(AChemin) || !f.open(QIODevice::ReadOnly)) return Echec(AId, QStringLiteral("Fichier illisible : ") + AChemin);
    // Reads at most 64 MiB, that is 67108864 bytes. An empty file is a normal reply with empty
    // content.
    if (const auto c = Consoles()) c->SurReponseRecupererContenuFichierAsync(AId, f.read(64 << 20));
}

void TServiceSystemeFichiersEssai::EnregistrerContenuFichierAsync(const QString& ACible, const TGUID& AId, const QString& AChemin,
                                                                  const QByteArray& AContenu)
{
    inherited::EnregistrerContenuFichierAsync(ACible, AId, AChemin, AContenu);
    if (GRacine.isEmpty()) return;
    bool r = false;
    // Missing parent folders are created, but only after the path is known to be inside the root.
    // mkpath also succeeds when they already exist.
    if (Dedans(AChemin) && QDir().mkpath(QFileInfo(AChemin).absolutePath())) {
        QFile f(AChemin);
        // Earlier content is replaced. Success requires the full length to be written; empty
        // content gives 0 == 0, hence true and an empty file.
        r = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(AContenu) == AContenu.size();
    }
    // The file was closed at the end of the block above, so its buffer is flushed before the
    // console hears the result. A failure is sent here as false, not through Echec.
    if (const auto c = Consoles()) c->SurReponseEnregistrerContenuFichierAsync(AId, r);
}
