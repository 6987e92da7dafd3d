#include "CommunProduits/Affichage/ecransprincipaux/VerificationConfigAdminWindows.h"

#include "application/ApplicationVelloria.h"
#include "application/ServiceControlManager.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "network/AdminConfigHttp.h"
#include "platform/SecureFolder.h"
#include "platform/ServiceManager.h"
#include "platform/WindowsErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

VW_RESOURCESTRING(SCawRequeteTropLongue, "La requête de configuration est refusée : elle dépasse %d Kio.");
VW_RESOURCESTRING(SCawChampRefuse, "La requête de configuration est refusée (%0:s) : %1:s");
VW_RESOURCESTRING(SCawCaracteresControle, "le texte contient un caractère de contrôle.");
VW_RESOURCESTRING(SCawDossierHorsRacine, "le dossier \"%0:s\" n'est pas sous le dossier des données du produit \"%1:s\".");
VW_RESOURCESTRING(SCawDossierInaccessible,
                  "le dossier \"%0:s\" ne peut pas être atteint sans suivre de lien (0x%1:.8x) : %2:s");
VW_RESOURCESTRING(SCawPrefixeUrlIllisible, "le préfixe d'URL \"%s\" n'est pas une URL http ou https lisible.");
VW_RESOURCESTRING(SCawPortHorsLimites, "le port TCP %d n'est pas compris entre 1 et 65535.");
VW_RESOURCESTRING(SCawHoteIncorrect, "le nom d'hôte \"%s\" n'est pas un nom d'hôte.");
VW_RESOURCESTRING(SCawIdentifiantIncorrect, "l'identifiant \"%s\" n'est pas celui d'un service de la famille de produits.");
VW_RESOURCESTRING(SCawServiceHorsFamille, "le service \"%s\" n'est pas un service installé de la famille de produits.");
VW_RESOURCESTRING(SCawExecutableHorsInstallation,
                  "l'exécutable \"%0:s\" n'est pas un programme du produit installé sous \"%1:s\".");
VW_RESOURCESTRING(SCawExecutableNonProtege,
                  "l'exécutable \"%0:s\" n'est pas protégé : \"%1:s\" doit appartenir à root et n'être modifiable "
                  "par personne d'autre.");
VW_RESOURCESTRING(SCawLigneDeCommandeIncorrecte,
                  "les paramètres \"%s\" ne sont pas de la forme  -Serveur \"<nom du serveur>\".");
VW_RESOURCESTRING(SCawCompteIncorrect, "le compte \"%0:s\" n'est pas le compte des services du produit \"%1:s\".");
VW_RESOURCESTRING(SCawDependanceIncorrecte, "la dépendance \"%s\" n'est pas un nom de service.");
VW_RESOURCESTRING(SCawGroupeAbsent, "le groupe \"%s\" des services du produit n'existe pas sur ce poste.");
VW_RESOURCESTRING(SCawDroitsNonModifies, "Échec de la modification des droits sur le dossier \"%0:s\" (0x%1:.8x) : %2:s");
VW_RESOURCESTRING(SCawDroitsCleNonModifies,
                  "Impossible de modifier les droits du conteneur de la clé privée du certificat \"%0:s\" (0x%1:.8x) : %2:s");

namespace {

TContexteVerificationConfigAdminWindows& ContexteDefini()
{
    static TContexteVerificationConfigAdminWindows c;   // NOLINT: a test hook
    return c;
}

[[noreturn]] void Refuser(const QString& AChamp, const QString& AMotif)
{
    throw ERequeteConfigAdminWindowsRefusee(Format(LoadResString(SCawChampRefuse), {AChamp, AMotif}));
}

void SansCaractereControle(const QString& ATexte, const QString& AChamp)
{
    for (const QChar c : ATexte)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) Refuser(AChamp, LoadResString(SCawCaracteresControle));
}

QString AvecSeparateur(const QString& ADossier)
{
    return ADossier.endsWith(u'/') ? ADossier : ADossier + u'/';
}

// The components of a folder under the data root; refused when it lies elsewhere.
QStringList ComposantsSousRacine(const QString& ADossier, const QString& ARacine)
{
    const QString racine = QDir::cleanPath(ARacine);
    if (!QDir::isAbsolutePath(ADossier) || ADossier.split(u'/').contains(QStringLiteral("..")))
        Refuser(QStringLiteral("DossierConfig"), Format(LoadResString(SCawDossierHorsRacine), {ADossier, racine}));
    const QString dossier = QDir::cleanPath(ADossier);
    if (dossier != racine && !dossier.startsWith(AvecSeparateur(racine)))
        Refuser(QStringLiteral("DossierConfig"), Format(LoadResString(SCawDossierHorsRacine), {ADossier, racine}));
    return dossier.mid(racine.size()).split(u'/', Qt::SkipEmptyParts);
}

[[noreturn]] void EchecSysteme(const QString& AFormat, const QString& ANom, int AErrno)
{
    const int32_t code = int32_t(WindowsErrorFromErrno(AErrno));
    throw Exception(Format(AFormat, {ANom, code, MessageSystemeErreurWindows(code)}));
}

uint32_t GroupeService()
{
    const QString nom = ContexteVerificationConfigAdminWindows().GroupeService;
    uint32_t groupe = 0;
    if (!FindGroupId(nom, groupe))
        throw ERequeteConfigAdminWindowsRefusee(Format(LoadResString(SCawGroupeAbsent), {nom}));
    return groupe;
}

} // namespace

void DefinirContexteVerificationConfigAdminWindows(const TContexteVerificationConfigAdminWindows& AContexte)
{
    ContexteDefini() = AContexte;
}

TContexteVerificationConfigAdminWindows ContexteVerificationConfigAdminWindows()
{
    TContexteVerificationConfigAdminWindows c = ContexteDefini();
    if (c.DossierInstallation.isEmpty()) c.DossierInstallation = TServiceControlManager::DossierInstallation();
    if (c.RacineDonnees.isEmpty())
        c.RacineDonnees = GetDossierSpecial()->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                                          TypeNiveauDossierSpecial::NDS_Societe, 0, QString());
    if (c.CompteService.isEmpty()) c.CompteService = QStringLiteral("velloriaworks");
    if (c.GroupeService.isEmpty()) c.GroupeService = c.CompteService;
    return c;
}

TypeParamConfigAdminWindows LireRequeteConfigAdminWindows(const QString& ATexte)
{
    if (ATexte.size() > TailleMaxRequeteConfigAdminWindows)
        throw ERequeteConfigAdminWindowsRefusee(Format(LoadResString(SCawRequeteTropLongue), {TailleMaxRequeteConfigAdminWindows / 1024}));
    TypeParamConfigAdminWindows param = ChaineVersParamConfigAdminWindows(ATexte);
    VerifierParamConfigAdminWindows(param);
    return param;
}

void VerifierParamConfigAdminWindows(const TypeParamConfigAdminWindows& AParam)
{
    using A = TypeGenreActionServiceWindows;
    if (!AParam.DossierConfig.isEmpty()) VerifierDossierConfig(AParam.DossierConfig);
    if (!AParam.UrlAReserver.isEmpty()) VerifierPrefixeUrl(AParam.UrlAReserver, QStringLiteral("UrlAReserver"));
    SansCaractereControle(AParam.FiltreReservations, QStringLiteral("FiltreReservations"));
    if (!AParam.HotePourLiaisonSni.trimmed().isEmpty())
        VerifierHote(AParam.HotePourLiaisonSni.trimmed(), QStringLiteral("HotePourLiaisonSni"));
    const TypeParamGestionServiceWindows& s = AParam.ServiceWindows;
    SansCaractereControle(s.NomApplication, QStringLiteral("NomApplication"));
    SansCaractereControle(s.CritereTitre, QStringLiteral("CritereTitre"));
    switch (s.Action) {
    case A::GASW_Creation:
    case A::GASW_CreationDemarrage:
        VerifierIdentifiantService(s.Identifiant, QStringLiteral("Identifiant"));
        SansCaractereControle(s.Titre, QStringLiteral("Titre du service"));
        SansCaractereControle(s.Description, QStringLiteral("Description"));
        VerifierExecutableService(s.Executable);
        VerifierLigneDeCommandeService(s.LigneDeCommande);
        for (const QString& d : s.Dependances)
            if (!IsValidServiceName(d)) Refuser(QStringLiteral("Dependances"), Format(LoadResString(SCawDependanceIncorrecte), {d}));
        break;
    case A::GASW_Suppression:
    case A::GASW_Demarrage:
    case A::GASW_Arret: VerifierServiceDeLaFamille(s.Identifiant); break;
    default: break;   // no service named: the deletion by title acts on the family's services only
    }
}

void VerifierDossierConfig(const QString& ADossier)
{
    SansCaractereControle(ADossier, QStringLiteral("DossierConfig"));
    ComposantsSousRacine(ADossier, ContexteVerificationConfigAdminWindows().RacineDonnees);
}

void VerifierPrefixeUrl(const QString& APrefixe, const QString& AChamp)
{
    SansCaractereControle(APrefixe, AChamp);
    if (APrefixe.contains(u' ')) Refuser(AChamp, Format(LoadResString(SCawPrefixeUrlIllisible), {APrefixe}));
    const TypeReservationUrl r = TypeReservationUrl::Create(APrefixe, QString());
    const TypeUrlDecomposee& u = r.PrefixeUrlDecompose;
    const QString schema = u.Protocole.toLower();
    if (u.NomServeur.isEmpty() || (schema != QLatin1String("http") && schema != QLatin1String("https")))
        Refuser(AChamp, Format(LoadResString(SCawPrefixeUrlIllisible), {APrefixe}));
    // the port as written: the splitter gives the scheme's default when there is none
    static const QRegularExpression port(QStringLiteral("^[A-Za-z]+://[^/]*:(\\d+)(/|$)"));
    const QRegularExpressionMatch m = port.match(APrefixe);
    if (m.hasMatch()) {
        bool ok = false;
        const qlonglong n = m.captured(1).toLongLong(&ok);
        VerifierPortTcp(ok ? n : -1, AChamp);
    } else {
        VerifierPortTcp(u.PortTcp, AChamp);
    }
}

void VerifierPortTcp(int64_t APort, const QString& AChamp)
{
    if (APort < 1 || APort > 65535) Refuser(AChamp, Format(LoadResString(SCawPortHorsLimites), {APort}));
}

void VerifierHote(const QString& AHote, const QString& AChamp)
{
    static const QRegularExpression hote(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,62}))*\\.?$"));
    if (AHote.size() > 253 || !hote.match(AHote).hasMatch())
        Refuser(AChamp, Format(LoadResString(SCawHoteIncorrect), {AHote}));
}

void VerifierIdentifiantService(const QString& AIdentifiant, const QString& AChamp)
{
    static const QRegularExpression famille(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*[0-9]+Service[0-9A-F]{1,8}$"));
    if (!IsValidServiceName(AIdentifiant) || !famille.match(AIdentifiant).hasMatch())
        Refuser(AChamp, Format(LoadResString(SCawIdentifiantIncorrect), {AIdentifiant}));
}

void VerifierServiceDeLaFamille(const QString& AIdentifiant)
{
    if (IsValidServiceName(AIdentifiant)) {
        TypeInfosServiceNT infos;
        if (TServiceControlManager::GetInfosServiceNT(AIdentifiant, infos) &&
            infos.Titre.startsWith(QString::fromUtf8(TServiceControlManager::PrefixeVelloria)))
            return;
    }
    Refuser(QStringLiteral("Identifiant"), Format(LoadResString(SCawServiceHorsFamille), {AIdentifiant}));
}

void VerifierExecutableService(const QString& AExecutable)
{
    const QString champ = QStringLiteral("Executable");
    SansCaractereControle(AExecutable, champ);
    const QString installation = ContexteVerificationConfigAdminWindows().DossierInstallation;
    const QString racine = QFileInfo(installation).canonicalFilePath();
    const QString reel = QFileInfo(AExecutable).canonicalFilePath();
    if (installation.isEmpty() || racine.isEmpty() || !QDir::isAbsolutePath(AExecutable) || reel.isEmpty() ||
        !reel.startsWith(AvecSeparateur(racine)))
        Refuser(champ, Format(LoadResString(SCawExecutableHorsInstallation), {AExecutable, installation}));
    QString fautif;
    if (CheckRootOwnedExecutable(reel, fautif) != 0)
        Refuser(champ, Format(LoadResString(SCawExecutableNonProtege), {AExecutable, fautif}));
}

void VerifierLigneDeCommandeService(const QString& ALigne)
{
    if (ALigne.isEmpty()) return;
    const QString champ = QStringLiteral("LigneDeCommande");
    SansCaractereControle(ALigne, champ);
    // the name in quotes, its quotes and backslashes escaped, nothing after it
    static const QRegularExpression forme(QStringLiteral("^ -Serveur \"((?:[^\"\\\\]|\\\\[\"\\\\])*)\"$"));
    const QStringList mots = SplitCommandLine(ALigne);
    if (!forme.match(ALigne).hasMatch() || mots.size() != 2 || mots[0] != QLatin1String("-Serveur") || mots[1].isEmpty())
        Refuser(champ, Format(LoadResString(SCawLigneDeCommandeIncorrecte), {ALigne}));
}

void VerifierCompteService(const QString& ACompte)
{
    const QString compte = ContexteVerificationConfigAdminWindows().CompteService;
    if (!ACompte.isEmpty() && ACompte != compte)
        Refuser(QStringLiteral("Compte"), Format(LoadResString(SCawCompteIncorrect), {ACompte, compte}));
}

void OuvrirDossierConfigAuGroupe(const QString& ADossier)
{
    VerifierDossierConfig(ADossier);
    const TContexteVerificationConfigAdminWindows contexte = ContexteVerificationConfigAdminWindows();
    const uint32_t groupe = GroupeService();
    const QStringList composants = ComposantsSousRacine(ADossier, contexte.RacineDonnees);
    // each missing folder on the way is made and given to the group as well
    SecureHandle dossier;
    for (qsizetype n = 1; n <= composants.size(); ++n) {
        SecureHandle existant;
        const bool existait = OpenFolderBeneath(contexte.RacineDonnees, composants.mid(0, n), false, existant) == 0;
        const int e = existait ? 0 : OpenFolderBeneath(contexte.RacineDonnees, composants.mid(0, n), true, existant);
        if (e != 0) EchecSysteme(LoadResString(SCawDroitsNonModifies), ADossier, e);
        if (!existait || n == composants.size()) {
            const int r = SetOwnerAndMode(existant, UINT32_MAX, groupe, 0770);
            if (r != 0) EchecSysteme(LoadResString(SCawDroitsNonModifies), ADossier, r);
        }
        dossier = std::move(existant);
    }
    if (composants.isEmpty()) {
        const int e = OpenFolderBeneath(contexte.RacineDonnees, {}, false, dossier);
        if (e != 0) EchecSysteme(LoadResString(SCawDroitsNonModifies), ADossier, e);
        const int r = SetOwnerAndMode(dossier, UINT32_MAX, groupe, 0770);
        if (r != 0) EchecSysteme(LoadResString(SCawDroitsNonModifies), ADossier, r);
    }
}

void OuvrirCleAuGroupe(const QString& ADossierMagasin, const QString& ANomFichier)
{
    const uint32_t groupe = GroupeService();
    SecureHandle dossier, cle;
    int e = OpenFolderBeneath(ADossierMagasin, {}, false, dossier);
    if (e == 0) e = OpenFileBeneath(dossier, ANomFichier, cle);
    if (e == 0) e = SetOwnerAndMode(cle, UINT32_MAX, groupe, 0640);
    if (e != 0) EchecSysteme(LoadResString(SCawDroitsCleNonModifies), ANomFichier, e);
}
