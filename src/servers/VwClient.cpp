#include "servers/VwClient.h"
#include "communication/InterfacesInterlocuteur.h"
#include "core/system/InfoSysteme.h"
#include "core/system/LigneDeCommande.h"

TVwClient::TVwClient(IInformationApplication* AInformation, std::function<QString()> AFournisseurContexte)
    : inherited(AInformation), FInformation(AInformation), FFournisseurContexte(std::move(AFournisseurContexte))
{
    if (AInformation) {
        SetNomApplication(AInformation->GetNomApplication());
        SetGenreProduit(AInformation->GetProduit());
        SetGenreApplication(AInformation->GetGenre());
    }
    SetCommunication(new TCommunicationTcpClient(GetGestionnaireEvenements()));
    ReinitialiserParametres();
}

void TVwClient::BrancherEvenements(TCommunicationTcp* ACommunication)
{
    inherited::BrancherEvenements(ACommunication);
    ACommunication->OnRemplirInfosHostClient = Methode<&TVwClient::RemplirInfosHostClient>(this);
    ACommunication->OnReceptionHostServeur = Methode<&TVwClient::SurReceptionHostServeur>(this);
    ACommunication->ExecuterOrdreReseau = Methode<&TVwClient::ExecuterOrdre>(this);
}

void TVwClient::Desactiver(const TypeContexteDesactivation& AContexte, bool AForcer)
{
    FVersionServeur = TypeVersion();
    FIdentificationAcceptee = false;
    inherited::Desactiver(AContexte, AForcer);
}

void TVwClient::FermerAvecMessage(int32_t AIdentConnexion, TypeInformationsFermetureCanal AInformationsFermeture,
                                  const QString& AMessage)
{
    inherited::FermerAvecMessage(AIdentConnexion, AInformationsFermeture, AMessage);
    if (EstActif()) Desactiver(TypeContexteDesactivation::Create(TypeModeDeconnexionApplicatif::MDA_Aucun, false), false);
}

uint16_t TVwClient::GetPortDistant() const
{
    return GetCommunication() ? GetCommunication()->PortDistant() : 0;
}

void TVwClient::SetPortDistant(uint16_t APort)
{
    inherited::SetPortDistant(APort);
    if (FPortParDefaut == 0) FPortParDefaut = APort;
}

QString TVwClient::GetAdresseDistant() const
{
    return GetCommunication() ? GetCommunication()->AdresseDistant() : QString();
}

void TVwClient::SetAdresseDistant(const QString& AAdresse)
{
    if (GetCommunication()) GetCommunication()->SetAdresseDistant(AAdresse);
}

bool TVwClient::EstConnecte() const
{
    return GetCommunication() && Client()->Connecte();
}

void TVwClient::ReinitialiserParametres()
{
    ReinitialiserPorts();
    inherited::SetPortDistant(FPortParDefaut);
}

bool TVwClient::TraiterExceptionOrdre(const std::exception& E, const QString&)
{
    if (!dynamic_cast<const IArretCommunicationNecessaire*>(&E)) return false;
    Desactiver(TypeContexteDesactivation::Create(TypeModeDeconnexionApplicatif::MDA_Aucun, false), true);
    return true;
}

void TVwClient::RemplirInfosHostClient(TCommunicationTcp*, int32_t, TEnvoiHostClient& AHost)
{
    TypeOptionsLancement options = AHost.Options();
    if (SurOptionsLancement) options = SurOptionsLancement(options);
    AHost.SetGenreApplication(GetCommunication()->GenreApplication());
    AHost.SetGenreProduit(GetCommunication()->GenreProduit());
    AHost.SetNomApplication(GetCommunication()->NomApplication());
    AHost.SetHost(NomHoteComplet());
    if (FInformation) {
        AHost.SetVersion(FInformation->GetVersion());
        AHost.SetStrVersion(FInformation->GetNomAvecVersion(4, 2));
        AHost.SetPaysDeDistribution(FInformation->GetPaysDistribution());
    }
    AHost.SetVersionWindows(VersionSysteme());
    AHost.SetNomUtilisateur(GetNomUtilisateurCourant(2));
    const QString contexte = FFournisseurContexte ? FFournisseurContexte() : QString();
    AHost.SetContexte(contexte.isEmpty() ? QStringLiteral("{}") : contexte);
    if (TLigneDeCommande::ParametrePresent(QStringLiteral("VOR"))) options.Inclure(TypeOptionLancement::OL_AccesParTokenVOR);
    AHost.SetOptions(options);
}

TypeCompatibiliteApplications TVwClient::TesterCompatibilite(const TEnvoiHostServeur& AHost,
                                                            TypeCauseIncompatibiliteApplication& ACause)
{
    if (VerificationCompatibilite) {
        bool bloquant = false;
        return VerificationCompatibilite(AHost, bloquant);
    }
    if (AHost.GenreProduit() != GenreProduit()) {
        ACause = TypeCauseIncompatibiliteApplication::CIA_ProduitsIncompatibles;
        return TypeCompatibiliteApplications::CA_ApplicationsIncompatibles;
    }
    const TypeVersion locale(FInformation ? FInformation->GetVersion() : TypeVersion(), 4);
    const TypeVersion serveur(AHost.Version(), 4);
    if (locale == serveur) return TypeCompatibiliteApplications::CA_MiseAJourInutile;
    const bool memeRelease = TypeVersion(locale, 3) == TypeVersion(serveur, 3);
    // an older server: no update of the console can bring it back to that version
    if (serveur < locale) {
        if (memeRelease) return TypeCompatibiliteApplications::CA_VersionsCompatibles;
        ACause = TypeCauseIncompatibiliteApplication::CIA_VersionsIncompatibles;
        return TypeCompatibiliteApplications::CA_VersionsIncompatibles;
    }
    if (!memeRelease) {
        // a version mismatch is told as one, not as another product
        ACause = TypeCauseIncompatibiliteApplication::CIA_VersionsIncompatibles;
        return TypeCompatibiliteApplications::CA_MiseAJourObligatoire;
    }
    return TypeCompatibiliteApplications::CA_MiseAJourPossible;
}

void TVwClient::SurReceptionHostServeur(int32_t AIdentConnexion, const TypeAdresseWinsockIpv4&, const TEnvoiHostServeur& AHost,
                                        bool& AResultat)
{
    if (AIdentConnexion != Client()->IdentConnexionDirecte()) return;
    try {
        DeclencherEvenement<TEvenementReceptionHostServeur>(GetGestionnaireEvenements(), AHost);
    } catch (const std::exception&) {
    }
    TypeCauseIncompatibiliteApplication cause = TypeCauseIncompatibiliteApplication::CIA_AucuneIncompatibilite;
    const TypeCompatibiliteApplications c = TesterCompatibilite(AHost, cause);
    const bool filtre = FiltrerCauseIncompatibilite(cause);
    // an update is offered only towards a newer server
    const bool versionPlusRecente = c != TypeCompatibiliteApplications::CA_ApplicationsIncompatibles &&
                                    c != TypeCompatibiliteApplications::CA_VersionsCompatibles &&
                                    c != TypeCompatibiliteApplications::CA_VersionsIncompatibles;
    if (filtre && versionPlusRecente && DemanderMiseAJour(AHost, c)) {
        AResultat = false;
        return;
    }
    if (filtre && (c == TypeCompatibiliteApplications::CA_MiseAJourObligatoire ||
                   c == TypeCompatibiliteApplications::CA_InstallationMillesimeObligatoire ||
                   c == TypeCompatibiliteApplications::CA_VersionsIncompatibles ||
                   c == TypeCompatibiliteApplications::CA_ApplicationsIncompatibles)) {
        SignalerVersionServeurIncompatible(AHost, cause);
        Desactiver(TypeContexteDesactivation::Create(TypeModeDeconnexionApplicatif::MDA_Aucun, false), true);
        AResultat = false;
        return;
    }
    FVersionServeur = TypeVersion(AHost.Version(), 4);
    bool accepte = true;
    if (SurAcceptationHostServeur) {
        try {
            accepte = SurAcceptationHostServeur(AHost);
        } catch (const std::exception&) {
            accepte = true;
        }
    }
    AResultat = accepte;
    if (!accepte) return;
    FIdentificationAcceptee = true;
    try {
        DeclencherEvenement<TEvenementReceptionHostServeurVerifie>(GetGestionnaireEvenements(), FVersionServeur, AHost);
    } catch (const std::exception&) {
    }
}

void TVwClient::ExecuterOrdre(TCommunicationTcp*, const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion,
                              int32_t AAutorisations, QByteArray& AParametre)
{
    // nothing a server asks is done before its identification was checked and accepted
    if (!FIdentificationAcceptee) return;
    if (AIdentConnexion != Client()->IdentConnexionDirecte()) return;
    GererOrdre(AAdresse, AIdentConnexion, AAutorisations, AParametre);
}

void TVwClient::GererOrdre(const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion, int32_t AAutorisations,
                           QByteArray& AParametre)
{
    try {
        if (SurOrdreReseau) SurOrdreReseau(AIdentConnexion, AAutorisations, AParametre);
        else GererOrdreReseau(AAdresse, AIdentConnexion, AAutorisations, AParametre);
    } catch (const std::exception& E) {
        if (!TraiterExceptionOrdre(E, QStringLiteral("GererOrdreReseau"))) throw;
    }
}
