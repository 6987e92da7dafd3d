#include "parametres_serveur_essai.h"

#include <QDir>
#include <QFile>

namespace {

QString JournalVide(bool ASuivant)
{
    return QStringLiteral("<ROOT><JOURNALPRECEDENT>false</JOURNALPRECEDENT><JOURNALSUIVANT>%1</JOURNALSUIVANT><EVENTS/></ROOT>")
        .arg(ASuivant ? QStringLiteral("true") : QStringLiteral("false"));
}

QString JournalParDefaut()
{
    return QStringLiteral(
        "<ROOT><JOURNALPRECEDENT>false</JOURNALPRECEDENT><JOURNALSUIVANT>false</JOURNALSUIVANT><EVENTS>"
        "<EVENT><CATEGORIE>HIST</CATEGORIE><STATUT>0</STATUT><MESSAGE>Démarrage du serveur</MESSAGE>"
        "<DATE>2026-12-31T08:00:00.000+01:00</DATE></EVENT>"
        "<EVENT><CATEGORIE>HIST</CATEGORIE><STATUT>1</STATUT><MESSAGE>Sauvegarde différée</MESSAGE>"
        "<DATE>2026-12-31T08:30:00.000+01:00</DATE></EVENT>"
        "<EVENT><CATEGORIE>HIST</CATEGORIE><STATUT>2</STATUT><MESSAGE>Base introuvable</MESSAGE>"
        "<DATE>2026-12-31T09:00:00.000+01:00</DATE></EVENT>"
        "</EVENTS></ROOT>");
}

} // namespace

QString TServiceJournalEssai::GetJournal(const TTableauOuvert<QString>& ACategories, int32_t AIndiceJournal)
{
    const QString scripte = inherited::GetJournal(ACategories, AIndiceJournal);
    if (!scripte.isEmpty()) return scripte;
    if (SansFin) return JournalVide(true);
    if (Dossier.isEmpty()) return AIndiceJournal == 0 ? JournalParDefaut() : JournalVide(false);
    // only numbered pages of the folder are read
    if (AIndiceJournal < 0) return JournalVide(false);
    QFile fichier(QDir(Dossier).filePath(QStringLiteral("journal_%1.xml").arg(AIndiceJournal)));
    if (!fichier.open(QIODevice::ReadOnly)) return JournalVide(false);
    return QString::fromUtf8(fichier.readAll());
}

bool TServiceJournalEssai::LireOption(const QString& AOption)
{
    if (AOption == QLatin1String("journalsansfin")) {
        SansFin = true;
        return true;
    }
    if (!AOption.startsWith(QLatin1String("journaux="))) return false;
    Dossier = AOption.mid(9);
    return true;
}

TServiceConfigMajEssai::TServiceConfigMajEssai(TListeProxiesServicesInvocables* AListe) : inherited(AListe)
{
    FParam.OptionsMaj = {TypeOptionSvcMaj::osmMajAutomatique, TypeOptionSvcMaj::osmMajHeureFixe};
    FParam.HeureMaj = 180;
}

void TServiceConfigMajEssai::GetInformations(TSortie<TypeParamClientSvcMaj> AParam, TSortie<bool> AConnecte,
                                             TSortie<TypeVersion> AMeilleureVersion)
{
    AParam = FParam;
    AConnecte = true;
    AMeilleureVersion = FMeilleureVersion;
    // a script may give other values
    inherited::GetInformations(AParam, AConnecte, AMeilleureVersion);
}

void TServiceConfigMajEssai::SetParam(const TypeParamClientSvcMaj& AParam)
{
    inherited::SetParam(AParam);
    FParam = AParam;
}

void TServiceConfigMajEssai::SetMeilleureVersion(const TypeVersion& AVersion)
{
    inherited::SetMeilleureVersion(AVersion);
    FMeilleureVersion = AVersion;
}

bool TServiceConfigMajEssai::ServiceTelechargementAccessible()
{
    inherited::ServiceTelechargementAccessible();
    return true;
}

void TServiceConfigSmtpServeurEssai::SetConfiguration(const TypeConfigSmtp& AConfig)
{
    inherited::SetConfiguration(AConfig);
    FConfig = AConfig.Dupliquer();
}

TypeConfigSmtp TServiceConfigSmtpServeurEssai::GetConfiguration()
{
    inherited::GetConfiguration();
    return FConfig.Dupliquer();
}

void TServiceConfigSmtpServeurEssai::SetEnvoiServeurPossible(bool APossible)
{
    inherited::SetEnvoiServeurPossible(APossible);
    FPossible = APossible;
}

bool TServiceConfigSmtpServeurEssai::GetEnvoiServeurPossible()
{
    inherited::GetEnvoiServeurPossible();
    return FPossible;
}

void TServiceConfigSmtpServeurEssai::SetEnvoiServeurParApi(bool AValeur)
{
    inherited::SetEnvoiServeurParApi(AValeur);
    FInfos.EnvoiMailParApi = AValeur;
}

bool TServiceConfigSmtpServeurEssai::GetActivationEnvoiNotifications()
{
    inherited::GetActivationEnvoiNotifications();
    return FNotifications;
}

void TServiceConfigSmtpServeurEssai::SetActivationEnvoiNotifications(bool AValeur)
{
    inherited::SetActivationEnvoiNotifications(AValeur);
    FNotifications = AValeur;
}

TypeInfosEnvoiMailServeur TServiceConfigSmtpServeurEssai::GetInfosEnvoiMailServeur()
{
    const TypeInfosEnvoiMailServeur scripte = inherited::GetInfosEnvoiMailServeur();
    if (ScriptServeurEssai().Valeur(QStringLiteral("IServiceConfigurationSMTPServeur"), QStringLiteral("GetInfosEnvoiMailServeur"),
                                    QString()))
        return scripte;
    return FInfos;
}

void TServiceConfigSmtpServeurEssai::SetNomExpediteurEnvoiMailServeur(const QString& ANom)
{
    inherited::SetNomExpediteurEnvoiMailServeur(ANom);
    FInfos.NomExpediteurServeur = ANom;
}

void TServiceConfigSmtpServeurEssai::SetAdresseExpediteurApiEnvoiMailServeur(const QString& AAdresse)
{
    inherited::SetAdresseExpediteurApiEnvoiMailServeur(AAdresse);
    FInfos.AdresseExpediteurServeurApi = AAdresse;
}

void TServiceConfigSmtpServeurEssai::SetAdresseExpediteurSmtpEnvoiMailServeur(const QString& AAdresse)
{
    inherited::SetAdresseExpediteurSmtpEnvoiMailServeur(AAdresse);
    FInfos.AdresseExpediteurServeurSmtp = AAdresse;
}

void TServiceConfigSmtpServeurEssai::SetListeDomainesAutorises(const QString& AListe)
{
    inherited::SetListeDomainesAutorises(AListe);
    FInfos.ListeDomainesAutorises = AListe;
}

void TServiceConfigSmtpServeurEssai::SetDesactivationProtectionDomainesNonAutorises(bool ADesactiver)
{
    inherited::SetDesactivationProtectionDomainesNonAutorises(ADesactiver);
    FInfos.DesactivationProtectionDomaineNonAutorise = ADesactiver;
}
