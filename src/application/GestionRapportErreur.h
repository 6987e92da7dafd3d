#pragma once
// The application's handler of the exceptions that reach the event loop, and the sending of error
// reports to the maker's support: each report gathers facts about the program, the machine and
// the moment, and asks the subscribers for more. What to show for an exception belongs to the
// graphical subclass. Also AfficherResultat, which shows a result with its sub-results.
#include "application/identite/InformationApplication.h"
#include "communication/InvocateurMultiple.h"
#include "core/TempsUtc.h"
#include "core/execution/Attente.h"
#include "network/ProxiesHttp.h"
#include "serialisation/Resultat.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <vector>

class TSessionClientsHttp;

// One named fact a subscriber adds to a report.
struct TypeInformationRapportErreur
{
    QString Nom;
    QString Valeur;
};
VW_RECORD_INVOCABLE(TypeInformationRapportErreur, Nom, Valeur)
using TInformationsRapportErreur = QList<TypeInformationRapportErreur>;
// The value of a name (the last one given), empty when none gave it.
QString ValeurInformation(const TInformationsRapportErreur& AInformations, const QString& ANom);
// Sets the value of a name, replacing an earlier one.
void DefinirInformation(TInformationsRapportErreur& AInformations, const QString& ANom, const QString& AValeur);

// The subscriber asked for more facts for each report; "AffichageCourant" (what the user was
// looking at) is the one the report carries.
#define VW_SERVICE_IFournisseurInformationsRapportErreur(METHODE) \
    METHODE(void, AjouterInformations, (TInformationsRapportErreur&, AInformations))
VW_SERVICE_INVOCABLE(IFournisseurInformationsRapportErreur, "{D7CD4D6D-E507-472E-A3E6-D7ACBDB91C2F}",
                     VW_SERVICE_IFournisseurInformationsRapportErreur)

// Told after each reload of the HTTP client configuration (on the main thread).
#define VW_SERVICE_IAbonneChangementConfigClientsHttp(METHODE) METHODE(void, SurChangementConfig)
VW_SERVICE_INVOCABLE(IAbonneChangementConfigClientsHttp, "{5E0B7C41-2F8D-4B6A-9C13-7A4D2E8F6B90}",
                     VW_SERVICE_IAbonneChangementConfigClientsHttp)

// The machine's shared HTTP client configuration as one holder sees it: reads come from the
// holder's copy, changes go to the configuration thread with that copy (refreshed when stale).
struct IConfigClientsHttp : virtual IInterface
{
    VW_INTERFACE(IConfigClientsHttp, "{0C6A2E57-9B1D-4F38-A4E2-5D7C9B31F0A6}")
    virtual bool GetUtiliserVersionsTLSDuSysteme() = 0;
    virtual bool GetSansSupportTls1_3() = 0;
    virtual bool GetAnciennesVersionsTLS() = 0;
    virtual void SetAnciennesVersionsTLS(bool AValeur) = 0;
    virtual TypeGenreConfigProxyClientsHttp GetGenreConfigProxy() = 0;
    virtual void SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AValeur) = 0;
    virtual QString GetProxyHttpSysteme() = 0;
    virtual QString GetProxyHttpsSysteme() = 0;
    virtual QStringList GetTabExceptionsProxiesSysteme() = 0;
    virtual QString GetProxyHttpVelloria() = 0;
    virtual void SetProxyHttpVelloria(const QString& AValeur) = 0;
    virtual QString GetProxyHttpsVelloria() = 0;
    virtual void SetProxyHttpsVelloria(const QString& AValeur) = 0;
    virtual QStringList GetTabExceptionsProxiesVelloria() = 0;
    virtual void SetTabExceptionsProxiesVelloria(const QStringList& AValeur) = 0;
    virtual QString GetUrlConfigProxies() = 0;
    virtual void SetUrlConfigProxies(const QString& AValeur) = 0;
    virtual QStringList GetTabProxiesConnus() = 0;
    virtual QStringList GetTabExceptionsProxiesConnues() = 0;
    virtual QStringList GetTabUrlConfigProxiesConnues() = 0;
    // The built-in test address first.
    virtual QStringList GetTabUrlTest() = 0;
    virtual void AjouterProxyConnu(const QString& AProxy) = 0;
    virtual void RenommerProxyConnu(const QString& AAvant, const QString& AApres) = 0;
    virtual bool ProxyConnuModifiable(const QString& AProxy) = 0;
    virtual void SupprimerTabProxiesConnus(const QStringList& AProxies) = 0;
    virtual void AjouterExceptionProxiesConnue(const QString& AException) = 0;
    virtual void RenommerExceptionProxiesConnue(const QString& AAvant, const QString& AApres) = 0;
    virtual bool ExceptionProxiesConnueModifiable(const QString& AException) = 0;
    virtual void SupprimerTabExceptionsProxiesConnues(const QStringList& AExceptions) = 0;
    virtual void AjouterUrlConfigProxiesConnue(const QString& AUrl) = 0;
    virtual void RenommerUrlConfigProxiesConnue(const QString& AAvant, const QString& AApres) = 0;
    virtual void SupprimerTabUrlConfigProxiesConnues(const QStringList& AUrls) = 0;
    virtual void AjouterUrlTest(const QString& AUrl) = 0;
    virtual void RenommerUrlTest(const QString& AAvant, const QString& AApres) = 0;
    virtual bool UrlTestModifiable(const QString& AUrl) = 0;
    virtual void SupprimerTabUrlTest(const QStringList& AUrls) = 0;
    // Asked from the configuration thread: a holder's copy never has credentials.
    virtual QStringList GetTabProxiesAvecInfoAuth() = 0;
    virtual void SupprimerInfoAuthDeProxies(const QStringList& AProxies) = 0;
    // The own settings become the machine's default ones and the mode the system's; raises
    // when the machine's settings cannot be written.
    virtual void CopierConfigVelloriaVersConfigSysteme() = 0;
    virtual void NotifierChangementConfigSystemeWin32() = 0;
    virtual TypeTabResultatsTestsConfigClientsHttp TesterProxy(const QString& AProxy, IAttente* AAttente) = 0;
    virtual TypeTabResultatsTestsConfigClientsHttp TesterUrlConfigProxies(const QString& AUrl, IAttente* AAttente) = 0;
    virtual TypeTabResultatsTestsConfigClientsHttp TesterConfig(IAttente* AAttente) = 0;
    virtual TypeTabPropositionsModifConfigClientsHttp ChercherAutresConfigs(IAttente* AAttente) = 0;
    virtual void AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp& AProposition) = 0;
    virtual void VerifierChangementConfig(bool AVerifierConfigSysteme) = 0;
    virtual void AjouterAbonne(IAbonneChangementConfigClientsHttp* AAbonne) = 0;
    virtual void RetirerAbonne(IAbonneChangementConfigClientsHttp* AAbonne) = 0;
};

// The program's one entry to HTTP; every HTTP user takes it from the extensions dictionary. The
// sessions belong to the service: never freed by the caller, never kept beyond its life.
struct ISessionsClientsHttp : virtual IConfigClientsHttp
{
    VW_INTERFACE(ISessionsClientsHttp, "{F830481E-3747-4FB2-AA63-615146DAA1E2}")
    virtual TSessionClientsHttp* GetSessionSansAnciennesVersionsTLS() = 0;
    virtual TSessionClientsHttp* GetSessionAvecAnciennesVersionsTLS() = 0;
    virtual TSessionClientsHttp* GetSession() = 0;
    virtual RefPtr<ISessionsClientsHttp> CreerSessionsSecondaires() = 0;
};

// What the error-report service is created with: who sends, and where the error happened.
struct TEnTeteRapportErreur
{
    QString Application;
    QString CodeGenre;
    QString Pays;          // two letters
    QString Version;
    QString Plateforme;
    QString Emplacement;   // module "+" offset, or the bare address
};

// What one report carries besides its header.
struct TContenuRapportErreur
{
    TDateTime Date = 0;
    QString Machine;
    QString Systeme;
    QString Classe;
    QString Message;
    QString AffichageCourant;
    QChar SeparateurDecimal;
    QString Occurrences;
    bool Administrateur = false;
    bool DisqueDistant = false;
};

// The service that posts one report (on a thread of its own); made afresh for each report.
struct IServiceRapportErreur : virtual IInterface
{
    VW_INTERFACE(IServiceRapportErreur, "{8B3F61D2-47C9-4E05-A1D8-6C2E95F037B4}")
    // True when the report was handed over for posting; raises on a failure.
    virtual bool Envoyer(const TContenuRapportErreur& AContenu) = 0;
};
using TFabriqueServiceRapportErreur =
    std::function<RefPtr<IServiceRapportErreur>(ISessionsClientsHttp* ASessions, const TEnTeteRapportErreur& AEnTete)>;
// The HTTP layer installs its service here; nil (the default): no report can be sent.
void DefinirFabriqueServiceRapportErreur(TFabriqueServiceRapportErreur AFabrique);

// A class of exceptions: its name and the test that an exception is of it or derives from it.
struct TClasseException
{
    QString Nom;
    bool (*Inclut)(const std::exception& AException) = nullptr;
};
template <class E>
TClasseException ClasseException(const QString& ANom)
{
    return {ANom, [](const std::exception& AException) { return dynamic_cast<const E*>(&AException) != nullptr; }};
}
using TClassesException = std::vector<TClasseException>;

struct IGestionRapportErreur : virtual IInterface
{
    VW_INTERFACE(IGestionRapportErreur, "{7910B3FD-17AA-4BCD-8508-0893E635466F}")
    virtual void TraiterException(QObject* ASender, const std::exception& AException) = 0;
    virtual void AjouterFournisseur(IFournisseurInformationsRapportErreur* AFournisseur) = 0;
    virtual void RetirerFournisseur(IFournisseurInformationsRapportErreur* AFournisseur) = 0;
};

// The place of an address: the file name of the module that holds it, "+" and the offset in
// hexadecimal; the bare address in hexadecimal when no module holds it.
QString EmplacementAdresse(const void* AAdresse);
// The place a report gives for an exception. The platform keeps no address of the throw once the
// stack is unwound: the place is the module (and offset) of the exception's class.
QString EmplacementException(const std::exception& AException);
// The operating system's name and version (PRETTY_NAME of os-release).
QString TexteVersionSysteme();
// "dd/mm/yyyy à hh:nn:ss".
QString TexteDateRapport(TDateTime ADate);
// The occurrence text of a report.
QString TexteOccurrences(int32_t ANombre, TDateTime APremiereDate, const QString& AInfos);

class TGestionRapportErreur : public TAvecInterfaces<TObjetInterfacable, IGestionRapportErreur>
{
    VW_CLASS(TGestionRapportErreur, TObjetInterfacable)
public:
    // Becomes the application's exception handler until it is destroyed.
    TGestionRapportErreur(IInformationApplication* AInformationApplication, ISessionsClientsHttp* ASessionsClientsHttp,
                          TClassesException AClassesIgnorees, TClassesException AClassesSansRapport);
    ~TGestionRapportErreur() override;

    // True when the report was handed over to the error-report service.
    virtual bool SignalerException(const std::exception& AException, TDateTime ADate, const QString& AInfos) = 0;
    void TraiterException(QObject* ASender, const std::exception& AException) override = 0;
    void AjouterFournisseur(IFournisseurInformationsRapportErreur* AFournisseur) override;
    void RetirerFournisseur(IFournisseurInformationsRapportErreur* AFournisseur) override;

    // True when the report was handed over to the error-report service; nothing that fails
    // while it is built or sent reaches the caller.
    bool EnvoyerRapport(const QString& AClasse, const QString& AMessage, TDateTime APremiereDate, TDateTime ADate,
                        int32_t ANombre, const QString& AInfos, const QString& AEmplacement = QString());
    // 1: shown without a report; 2: ignored; 0: the report box.
    int32_t ClasserException(const std::exception& AException) const;
    // The sessions the reports are posted through (nil when none).
    ISessionsClientsHttp* SessionsClientsHttp() const { return FSessionsClientsHttp.Get(); }

private:
    RefPtr<ISessionsClientsHttp> FSessionsClientsHttp;
    RefPtr<IInformationApplication> FInformationApplication;
    std::unique_ptr<TPileInvocationsMultiples> FPile;
    RefPtr<IInvocateurMultiple<IFournisseurInformationsRapportErreur>> FFournisseurs;
    TClassesException FClassesIgnorees;
    TClassesException FClassesSansRapport;
};

// The message with its direct sub-messages: the message, a blank line, "Détail :", then one
// sub-message per line; the message alone without sub-results.
QString MessageResultatAvecDetail(IResultat* AResultat);
// Shows the result in the simple-message box; 1 when nothing is shown.
int32_t AfficherResultat(IResultat* AResultat, const QString& ATitre, bool ANePasAfficherAnnulation,
                         uint8_t AGenreCaseACocher, bool ALargeurAuto);
