/*
 * Composes a request for assistance as an HTML mail and sends it by HTTP or by SMTP, after checks
 * of the connection and of the information typed. Init fills the fields from the registry, the
 * application and the stored Internet settings; the setters write each value back, so the next
 * request starts from it. One method then composes subject, body, headers and attachments for both
 * ways of sending. A request also owns a temporary folder, made by its constructor and deleted by
 * its destructor. The free functions at the top test Internet access and explain a failure.
 */
#include "mail/assistance/CourrierAssistance.h"

#include "mail/assistance/UtilitaireMailSMTP.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "CommunProduits/Affichage/ecransprincipaux/ServicesConfiguration.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "application/GestionRapportErreur.h"
#include "application/identite/InfosVelloriaWorks.h"
#include "configuration/GestionContactAssistance.h"
#include "configuration/MailAssistance.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/Stream.h"
#include "core/text/EntitesSgml.h"
#include "core/text/UtilitairesChaines.h"
#include "mail/CourrierHtml.h"
#include "mail/EnvoiCourriersHtml.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "network/CourrierElectronique.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <QStandardPaths>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

VW_RESOURCESTRING(SCaClient, "Client");
VW_RESOURCESTRING(SCaVor, "VOR");
VW_RESOURCESTRING(SCaHeberge, "Hébergé");
VW_RESOURCESTRING(SCaLigne, "Ligne");
VW_RESOURCESTRING(SCaDirecte, "directe");
VW_RESOURCESTRING(SCaStandard, "standard");
VW_RESOURCESTRING(SCaConnecteA, "connecté à un serveur");
VW_RESOURCESTRING(SCaLangue, "fr-FR");
VW_RESOURCESTRING(SCaContact, "Contact :");
VW_RESOURCESTRING(SCaReferenceClient, "Référence client :");
VW_RESOURCESTRING(SCaRne, "RNE :");
VW_RESOURCESTRING(SCaEtablissement, "Établissement :");
VW_RESOURCESTRING(SCaExpediteur, "Expéditeur :");
VW_RESOURCESTRING(SCaPortable, "Portable :");
VW_RESOURCESTRING(SCaVersionBase, "Version de la base :");
VW_RESOURCESTRING(SCaVersionLogiciel, "Version du logiciel :");
VW_RESOURCESTRING(SCaDescriptionProbleme, "Description du problème :");
VW_RESOURCESTRING(SCaVerificationMessagerie, "Vérification de la connexion au serveur de messagerie");
VW_RESOURCESTRING(SCaVerificationInternet, "Vérification de la connexion Internet");
VW_RESOURCESTRING(SCaConnexionSmtpEchouee, "La connexion avec le serveur SMTP a échoué (%s).");
VW_RESOURCESTRING(SCaCompleterParametres, "Veuillez compléter vos paramètres de connexion.");
VW_RESOURCESTRING(SCaParametresIncomplets, "Les paramètres d'envoi des e-mails sont incomplets.");
VW_RESOURCESTRING(SCaInformation, "Information");
VW_RESOURCESTRING(SCaFermer, "Fermer");
VW_RESOURCESTRING(SCaInternetOk, "%s parvient à accéder à internet.");
// Already HTML: its own special characters are written as entities, and whatever is inserted must
// be escaped beforehand, as TexteProblemeInternet does. %0:s is the application and %1:s its
// executable. The address in the link is only a marker, since the box stops the navigation and
// reacts to any link.
VW_RESOURCESTRING(SCaPasInternet,
                  "<div style=\"font-weight:bold\">%0:s ne parvient pas à accéder à internet.</div>"
                  "<ul style=\"list-style-type:'- ';text-align:justify\">"
                  "<li style=\"margin-bottom:10px\">Testez la configuration HTTP depuis le menu "
                  "<a href=\"ConfHtml\">\"Configuration &gt; Configuration HTTP...\"</a><br>"
                  "(Configuration serveur proxy souvent nécessaire dans les établissements).</li>"
                  "<li style=\"margin-bottom:10px\">Vérifiez que toutes les mises à jour Windows sont appliquées, y compris "
                  "les mises à jour facultatives comme la mise à jour des certificats racines.</li>"
                  "<li style=\"margin-bottom:10px\">Vérifiez que votre anti-virus ne bloque pas le processus %1:s.</li>"
                  "<li style=\"margin-bottom:10px\">Vérifiez que le pare-feu de votre ordinateur autorise le processus %1:s "
                  "à utiliser les ports http (80) et https (443).</li>"
                  "<li style=\"margin-bottom:10px\">Le cas échéant, vérifiez que le pare-feu de votre réseau ne filtre pas ce "
                  "qui transite par les ports http (80) et https (443).</li></ul>");

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A static inside a function is built at its first use, so a calculator can be registered during
// start-up without depending on the order in which globals are initialised. The RefPtr keeps the
// calculator alive until another replaces it.
RefPtr<ICalculateurStrategieApplicativeMethodeEnvoiCA>& CalculateurStrategie()
{
    static RefPtr<ICalculateurStrategieApplicativeMethodeEnvoiCA> calculateur;
    return calculateur;
}

// Empty by default, which means the built-in box. It is kept in a function for the same reason as
// the calculator above.
TAffichageProblemeInternet& AffichageProblemeInternet()
{
    static TAffichageProblemeInternet affichage;
    return affichage;
}

// ANom goes in unescaped, as callers pass fixed names. Both texts are inserted by one call of arg,
// so a %1 typed in a value stays ordinary text and is not replaced in its turn.
QString Meta(const QString& ANom, const QString& AValeur)
{
    // Outside values (the school's name, the client number) must not close the attribute.
    return QStringLiteral("<meta name=\"%1\" content=\"%2\">").arg(ANom, EchapperXml(AValeur, true)) + CRLF;
}

// Only the value is escaped: the labels are resource texts, and one that held markup would be
// inserted as markup.
QString Rangee(const QString& ALibelle, const QString& AValeur)
{
    return QStringLiteral("   <tr>") + CRLF + QStringLiteral("      <td>") + ALibelle + QStringLiteral("</td>") + CRLF +
           QStringLiteral("      <td><b>") + EchapperXml(AValeur, true) + QStringLiteral("</b></td>") + CRLF +
           QStringLiteral("   </tr>") + CRLF;
}

QString TexteTelephone(const TypeTelephone& ATelephone)
{
    // The country code is shown only when there is a number to go with it. If either part is
    // blank, the formatted number goes alone.
    if (!ATelephone.GetIndicatif().trimmed().isEmpty() && !ATelephone.GetNumero().trimmed().isEmpty())
        return ATelephone.IndicatifFormate() + u' ' + ATelephone.NumeroFormate();
    return ATelephone.NumeroFormate();
}

// The trimming of the property writers: characters at or below the space.
QString Rogner(const QString& AValeur)
{
    // Keeps the range from debut up to but not including fin. For a space, "12 3" and a tab, debut
    // stops at 1 and fin at 5, which leaves "12 3" with its inner space. In a text of blanks alone
    // the first loop reaches the end and the result is empty. Control characters go too, but a
    // no-break space stays, which trimmed would remove.
    qsizetype debut = 0;
    qsizetype fin = AValeur.size();
    while (debut < fin && AValeur[debut].unicode() <= 32) ++debut;
    while (fin > debut && AValeur[fin - 1].unicode() <= 32) --fin;
    return AValeur.mid(debut, fin - debut);
}

// Makes an error detail fit between the parentheses of one sentence. Runs of blanks shrink as
// well: "a", two line ends and "b" become "a b".
QString UneLigne(const QString& ATexte)
{
    QString t = ATexte;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\n', u' ');
    return t.simplified();
}

} // namespace

void SetCalculateurStrategieApplicative(ICalculateurStrategieApplicativeMethodeEnvoiCA* ACalculateur)
{
    // The constructor of a request asks the calculator once, so it must be set before the request
    // is created. With none set, the applicative strategy ends as HTTP.
    CalculateurStrategie() = ACalculateur;
}

// ---------------------------------------------------------------------------------------------
// The Internet check

bool ResultatsTestInternetSuffisants(const TypeTabResultatsTestsConfigClientsHttp& AResultats, uint32_t AOptions)
{
    // A server that answers with an error has still been reached, so it counts as much as a
    // success. One such answer is enough for a scheme, whatever the other addresses gave. The
    // prefix includes "://", which keeps https addresses from counting as http.
    auto repond = [&](const QString& APrefixe) {
        for (const auto& r : AResultats)
            if (r.UrlTest.startsWith(APrefixe, Qt::CaseInsensitive) &&
                (r.Etat == TypeEtatTestConfigClientsHttp::etcErreurServeur || r.Etat == TypeEtatTestConfigClientsHttp::etcSucces))
                return true;
        return false;
    };
    // Each bit of AOptions adds a requirement. With no bit set nothing is required, and even an
    // empty list of results passes.
    if ((AOptions & VerifInternetHttp) && !repond(QStringLiteral("http://"))) return false;
    if ((AOptions & VerifInternetHttps) && !repond(QStringLiteral("https://"))) return false;
    return true;
}

// A different rule from the one above: a single communication failure or a proxy asking for a
// login is enough to fail, while other states, server errors included, pass. No scheme has to be
// present, so an empty list gives true.
bool ResultatsTestInternetSansEchecComm(const TypeTabResultatsTestsConfigClientsHttp& AResultats)
{
    for (const auto& r : AResultats)
        if (r.Etat == TypeEtatTestConfigClientsHttp::etcErreurComm ||
            r.Etat == TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire)
            return false;
    return true;
}

QString TexteProblemeInternet(const QString& ANomApplication, const QString& ANomExecutable)
{
    // The two names are escaped here because the resource is HTML; the result can go to a viewer
    // as it is.
    return Format(LoadResString(SCaPasInternet), {EchapperXml(ANomApplication, true), EchapperXml(ANomExecutable, true)});
}

void DefinirAffichageProblemeInternet(TAffichageProblemeInternet AAffichage)
{
    // Replaces the built-in box for the callers that follow. An empty function brings that box
    // back.
    AffichageProblemeInternet() = std::move(AAffichage);
}

namespace {

// The information box of the problem: its viewer sized to the text (550 wide, at most 400 high);
// any link asks for the HTTP configuration and closes the box.
class TVWInformationProblemeInternet : public TVWSkinForm
{
public:
    TVWInformationProblemeInternet(QObject* AOwner, const QString& AHtml) : TVWSkinForm(AOwner, 1)
    {
        setObjectName(QStringLiteral("VWInformationProblemeInternet"));
        SetPosition(TPosition::poMainFormCenter);
        SetMaximiser(false);
        setWindowTitle(LoadResString(SCaInformation));
        auto* colonne = new QVBoxLayout(Contenu());
        colonne->setContentsMargins(12, 12, 12, 8);
        FViewer = new TVWHTMLViewer(Contenu());
        FViewer->setObjectName(QStringLiteral("HtmlProblemeInternet"));
        FViewer->setFrameShape(QFrame::NoFrame);
        FViewer->SetEditable(false);
        FViewer->SetHTML(AHtml);
        FViewer->setFixedWidth(550);
        // The text is measured for the width just fixed, then given 8 more pixels and held within
        // limits: 120 gives 128, 10 gives 40 and 600 gives 400.
        FViewer->setFixedHeight(std::clamp(FViewer->CalculerTaille(550).Height() + 8, 40, 400));
        // Runs before the viewer follows a link. Refusing the navigation keeps the text in place,
        // and the flag is set before done, because the caller reads it as soon as exec returns.
        FViewer->OnBeforeBrowse = [this](TVWCustomHTMLViewer*, THtmlContent*, bool& AExecute) {
            AExecute = false;
            ConfigurationDemandee = true;
            done(1);
        };
        colonne->addWidget(FViewer);
        auto* boutons = new QHBoxLayout;
        auto* fermer = new TVWButton(Contenu());
        fermer->setObjectName(QStringLiteral("BtnFermer"));
        fermer->SetCaption(LoadResString(SCaFermer));
        fermer->setFixedSize(90, 24);
        fermer->OnClick = TNotifyEvent::De<&TVWInformationProblemeInternet::FermerClick>(this);
        boutons->addStretch(1);
        boutons->addWidget(fermer);
        colonne->addLayout(boutons);
    }
    // Leaves ConfigurationDemandee at false. The caller looks at that flag and not at the value
    // given to done.
    void FermerClick(QObject*) { done(2); }
    TVWHTMLViewer* Viewer() const { return FViewer; }
    bool ConfigurationDemandee = false;

private:
    TVWHTMLViewer* FViewer = nullptr;
};

} // namespace

bool AfficherProblemeInternet(QWidget* AParent, const QString& AHtml)
{
    // A registered display takes over entirely, and its answer has the same meaning as that of the
    // box: true asks for the HTTP configuration.
    if (AffichageProblemeInternet()) return AffichageProblemeInternet()(AParent, AHtml);
    // Kept until the end of the function, since the answer is read from the box after it has
    // closed.
    std::unique_ptr<TVWInformationProblemeInternet> boite(CreerFiche<TVWInformationProblemeInternet>(AParent, AHtml));
    boite->exec();
    return boite->ConfigurationDemandee;
}

// Gives true when the first test answers the schemes asked for, or when a second test, made after
// the user has been through the configuration, shows no communication failure. ANotification runs
// only in those cases. Without sessions the answer is false with no message; an error during the
// test is shown and also gives false.
bool VerifierConnexionInternet(ISessionsClientsHttp* ASessions, IAttente* AAttente, uint32_t AOptions,
                               bool AMessageSiSucces, const std::function<void()>& ANotification)
{
    if (!ASessions) return false;
    try {
        // Taken before the waiting window is created, so that this window cannot be picked as the
        // parent of the boxes shown later.
        QWidget* parent = GetFichePremierPlan();
        const RefPtr<IProgression> patience =
            CreerProgression(TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}, LoadResString(SCaVerificationInternet));
        // Shared by both tests. The waiting window is hidden on the normal way out and on an
        // exception alike, so it never stays in front of the message that follows.
        auto tester = [&] {
            if (patience) patience->Afficher();
            TypeTabResultatsTestsConfigClientsHttp resultats;
            try {
                resultats = ASessions->TesterConfig(AAttente);
            } catch (...) {
                if (patience) patience->Masquer();
                throw;
            }
            if (patience) patience->Masquer();
            return resultats;
        };
        const TypeTabResultatsTestsConfigClientsHttp resultats = tester();
        RefPtr<IInformationApplication> information;
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(information);
        // Without the application's description the message falls back on the name Qt knows, so
        // the sentence never starts with a blank.
        const QString nomApplication = information ? information->GetNomApplication() : QCoreApplication::applicationName();
        bool reussi = ResultatsTestInternetSuffisants(resultats, AOptions);
        if (reussi) {
            if (AMessageSiSucces) MessageInformationSansTitre(Format(LoadResString(SCaInternetOk), {nomApplication}));
        } else {
            const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
            if (AfficherProblemeInternet(parent, TexteProblemeInternet(nomApplication, executable))) {
                // Sessions that do not offer this interface have no configuration to show; the
                // second test is made all the same.
                if (auto* graphique = dynamic_cast<ISessionsClientsHttpAppGraphique*>(ASessions))
                    graphique->AfficherConfiguration(parent, AAttente, 1);
                // The result is judged by the looser question of whether communication works, and
                // AOptions no longer counts. If the user only closes the box, this is not reached
                // and the answer stays false.
                reussi = ResultatsTestInternetSansEchecComm(tester());
            }
        }
        if (reussi && ANotification) ANotification();
        return reussi;
    } catch (const EAbort&) {
        // Caught ahead of the general handler, so that a cancellation reaches the caller without a
        // message box.
        throw;
    } catch (const std::exception& e) {
        MessageInformationSansTitre(TexteException(e));
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The request's own folder

QString CreerRepertoireTempAssistance(const QString& APrefixe)
{
    // The runtime folder belongs to one user, so it is preferred to the common temporary folder,
    // which comes last. A variable that names something other than an existing folder is ignored.
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir()) base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) base = QDir::tempPath();
    QString prefixe = APrefixe;
    // The prefix comes from the application's name and becomes part of a path, so a slash would
    // lead into another folder. Anything but letters, digits, hyphen, underscore and dot is
    // replaced: "A 1/2" becomes "A_1_2".
    for (QChar& c : prefixe)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_' && c != u'.') c = u'_';
    // mkdtemp overwrites the six X with the characters it chose, so they must stay at the end and
    // the pattern must be a byte array that can be modified.
    QByteArray modele = QFile::encodeName(base + u'/' + prefixe + QStringLiteral("-VOR-XXXXXX"));
    // mkdtemp makes a new folder of mode 0700, never an existing one
    if (!::mkdtemp(modele.data())) return QString();
    // The pattern now holds the real path. When the creation failed, an empty string was returned
    // instead, and callers have to expect it.
    return QFile::decodeName(modele);
}

void SupprimerRepertoireTempAssistance(const QString& ARepertoire)
{
    // Empty when the folder could not be created: there is nothing to delete.
    if (ARepertoire.isEmpty()) return;
    const QFileInfo info(ARepertoire);
    // Tested before isDir, which follows links. If a link has taken the folder's place, only the
    // link is deleted and its target keeps its files.
    if (info.isSymLink()) {
        QFile::remove(ARepertoire);
        return;
    }
    // removeRecursively removes a link it meets, never what the link points to
    if (info.isDir()) QDir(ARepertoire).removeRecursively();
}

// ---------------------------------------------------------------------------------------------
// TCourrierAssistance

TCourrierAssistance::TCourrierAssistance(IInformationApplication* AInformationApplication, ISessionsClientsHttp* ASessionsHttp,
                                         IAttente* AAttente, TypeStrategieMethodeEnvoiCA AStrategieMethodeEnvoi)
    : FRegistre(std::make_unique<ObjRegistre::TRegistre>()), FSessionsHttp(ASessionsHttp), FAttente(AAttente),
      FStrategieMethodeEnvoi(AStrategieMethodeEnvoi), FInformationApplication(AInformationApplication)
{
    // The application's description is optional for the whole class. Without it the folder gets
    // this plain prefix, and the later uses fall back on empty texts.
    QString prefixe = QStringLiteral("assistance");
    if (FInformationApplication)
        prefixe = FInformationApplication->GetNomAvecVersion(4, 0).trimmed();
    FRepertoireTemp = CreerRepertoireTempAssistance(prefixe);

    // Product, country and commercial version are part of the key, so each combination remembers
    // its own values. The key must be ready before Init or a setter is called, since both work
    // under it.
    if (FInformationApplication)
        FClefRegistre = QStringLiteral("Software\\Velloria Works\\InfoCourrierAssistance\\%1\\%2\\%3")
                            .arg(FInformationApplication->GetNomProduit(),
                                 CodePaysDistribution(FInformationApplication->GetPaysDistribution()),
                                 FInformationApplication->GetVersionCommerciale());
    else
        FClefRegistre = QStringLiteral("Software\\Velloria Works\\InfoCourrierAssistance");

    QString url;
    if (FInformationApplication) url = GetInfosVelloriaWorks(FInformationApplication.Get()).UrlAssistance;
    // Created even when there is no address. GetMethodeEnvoi looks at the address later and can
    // then turn from HTTP to SMTP.
    FGestionContactAssistance = std::make_unique<TGestionContactAssistance>(FSessionsHttp.Get(), FAttente.Get(), url);
    // May find nothing. The pointer then stays null, and both Init and EnvoyerParSmtp test it
    // before use.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(FStockageParametresInternet);

    // The applicative strategy is settled once, at construction; a calculator registered
    // afterwards changes nothing for this request.
    if (FStrategieMethodeEnvoi == TypeStrategieMethodeEnvoiCA::SME_Applicative)
        FStrategieMethodeEnvoi = CalculateurStrategie() ? CalculateurStrategie()->GetStrategieMethodeEnvoi()
                                                        : TypeStrategieMethodeEnvoiCA::SME_ForcerEnvoiHttp;
}

TCourrierAssistance::~TCourrierAssistance()
{
    // Goes before the progress window, which EnvoyerParHttp handed to it. The folder is deleted
    // last, when the contact object can no longer be working.
    FGestionContactAssistance.reset();
    FProgression = nullptr;
    SupprimerRepertoireTempAssistance(FRepertoireTemp);
}

void TCourrierAssistance::EcrireRegistre(const QString& AValeur, const QString& AContenu)
{
    FRegistre->EcrireUserClef(FClefRegistre, AValeur, AContenu);
}

QString TCourrierAssistance::LireRegistre(const QString& AValeur)
{
    return FRegistre->LireUserClef(FClefRegistre, AValeur);
}

QString TCourrierAssistance::GetLibelleVersionLogiciel()
{
    return FInformationApplication ? FInformationApplication->GetNomAvecVersionDe(FVersionLogiciel, 4, 1 | 16) : QString();
}

QString TCourrierAssistance::GetLibelleVersionBase()
{
    return FInformationApplication ? FInformationApplication->GetNomAvecVersionDe(FVersionBase, 4, 1) : QString();
}

QString TCourrierAssistance::GetLibelleApplication()
{
    return FInformationApplication ? FInformationApplication->GetNomApplication() : QString();
}

void TCourrierAssistance::Init()
{
    // Only the exact text me_Smtp selects SMTP, so a missing or unknown value gives HTTP. The text
    // is the name that SetMethodeEnvoi writes.
    TypeMethodeEnvoi methode = TypeMethodeEnvoi::me_Http;
    if (LireRegistre(QStringLiteral("MethodeEnvoiCourrier")) == QLatin1String("me_Smtp")) methode = TypeMethodeEnvoi::me_Smtp;
    FMethodeEnvoi = methode;
    // The fields are set directly and not through the setters, so loading does not write the same
    // values back to the registry.
    FInformationClient.NumeroClient = LireRegistre(QStringLiteral("NumeroClient"));
    FInformationClient.VersionHebergee = LireRegistre(QStringLiteral("VersionHebergee")) == QLatin1String("1");
    FVersionLogiciel = TypeVersion();
    FAvecVersionBase = false;
    FVersionBase = TypeVersion();
    FAvecBase = true;
    FNomBase.clear();
    FNomFichierZip.clear();
    FNomEtablissement = LireRegistre(QStringLiteral("NomEtablissement"));
    FRneEtablissement = LireRegistre(QStringLiteral("RneEtablissement"));
    FNomExpediteur = LireRegistre(QStringLiteral("NomExpediteur"));
    FTelephone = TypeTelephone::Create(LireRegistre(QStringLiteral("TelephoneIndicatif")), LireRegistre(QStringLiteral("Telephone")));
    FPortable = TypeTelephone::Create(LireRegistre(QStringLiteral("PortableIndicatif")), LireRegistre(QStringLiteral("Portable")));
    // The default is the opposite of the hosted flag's: with nothing stored the line counts as
    // direct, and only "0" makes it the switchboard, whereas hosting needs an explicit "1".
    FTelephoneDirect = LireRegistre(QStringLiteral("TelephoneDirect")) != QLatin1String("0");
    FNomContact.clear();
    FObjetDemande.clear();
    FEMailContact.clear();
    if (FInformationApplication) {
        const TypeInfosVelloriaWorks infos = GetInfosVelloriaWorks(FInformationApplication.Get());
        const size_t produit = size_t(FInformationApplication->GetProduit());
        // The product serves as an index into the list of addresses. Beyond its end the address
        // stays empty, which VerificationConformiteInfos reports as an e-mail error as long as
        // nothing else fills it.
        if (produit < infos.AdresseMailVOR.size()) FEMailContact = infos.AdresseMailVOR[produit];
    }
    // Comes after the product's address so that it wins over it, and takes effect only when debug
    // is on and an address is given.
    if (GOptionsCommunProduits.debug && !GOptionsCommunProduits.CourrierAssistance.emaildestinataire.isEmpty())
        FEMailContact = GOptionsCommunProduits.CourrierAssistance.emaildestinataire;
    FAdresseExpediteur.clear();
    if (FStockageParametresInternet) {
        try {
            FAdresseExpediteur = FStockageParametresInternet->GetParametresSmtp().GetInfoExpediteur().NomEtAdresse.Adresse;
        } catch (const std::exception&) {
            // unreadable settings: the user types the address
        }
    }
    FExtensionBase.clear();
    FEmplacementBaseParDefaut.clear();
    FFiltreRecherche.clear();
    FDescription.clear();
    // Copied at the end, once the debug option has been applied, so the default is the address
    // this call really settled on.
    FEMailParDefaut = FEMailContact;
}

void TCourrierAssistance::SetNumeroClient(const QString& AValeur)
{
    // The value is trimmed before it is stored, so the field and the registry hold the same text
    // and a later Init gives it back unchanged.
    FInformationClient.NumeroClient = Rogner(AValeur);
    EcrireRegistre(QStringLiteral("NumeroClient"), FInformationClient.NumeroClient);
}

void TCourrierAssistance::SetVersionHebergee(bool AValeur)
{
    // An unchanged value causes no write, so a flag the user never touched may be absent from the
    // registry. Init has to give it a default.
    if (AValeur == FInformationClient.VersionHebergee) return;
    FInformationClient.VersionHebergee = AValeur;
    EcrireRegistre(QStringLiteral("VersionHebergee"), AValeur ? QStringLiteral("1") : QStringLiteral("0"));
}

void TCourrierAssistance::SetNomEtablissement(const QString& AValeur)
{
    FNomEtablissement = Rogner(AValeur);
    EcrireRegistre(QStringLiteral("NomEtablissement"), FNomEtablissement);
}

void TCourrierAssistance::SetRneEtablissement(const QString& AValeur)
{
    FRneEtablissement = Rogner(AValeur);
    EcrireRegistre(QStringLiteral("RneEtablissement"), FRneEtablissement);
}

void TCourrierAssistance::SetNomExpediteur(const QString& AValeur)
{
    FNomExpediteur = Rogner(AValeur);
    EcrireRegistre(QStringLiteral("NomExpediteur"), FNomExpediteur);
}

void TCourrierAssistance::SetTelephone(const TypeTelephone& AValeur)
{
    // Only the number is taken from AValeur. The country code has a setter of its own, so two
    // separate input fields can each update their part without erasing the other.
    FTelephone.SetNumero(Rogner(AValeur.GetNumero()));
    EcrireRegistre(QStringLiteral("Telephone"), FTelephone.GetNumero());
}

void TCourrierAssistance::SetPortable(const TypeTelephone& AValeur)
{
    FPortable.SetNumero(Rogner(AValeur.GetNumero()));
    EcrireRegistre(QStringLiteral("Portable"), FPortable.GetNumero());
}

void TCourrierAssistance::SetTelephoneInd(const TypeTelephone& AValeur)
{
    FTelephone.SetIndicatif(Rogner(AValeur.GetIndicatif()));
    EcrireRegistre(QStringLiteral("TelephoneIndicatif"), FTelephone.GetIndicatif());
}

void TCourrierAssistance::SetPortableInd(const TypeTelephone& AValeur)
{
    FPortable.SetIndicatif(Rogner(AValeur.GetIndicatif()));
    EcrireRegistre(QStringLiteral("PortableIndicatif"), FPortable.GetIndicatif());
}

void TCourrierAssistance::SetTelephoneDirect(bool AValeur)
{
    if (AValeur == FTelephoneDirect) return;
    FTelephoneDirect = AValeur;
    EcrireRegistre(QStringLiteral("TelephoneDirect"), AValeur ? QStringLiteral("1") : QStringLiteral("0"));
}

void TCourrierAssistance::SetMethodeEnvoi(TypeMethodeEnvoi AValeur)
{
    // Records the user's wish, whatever the strategy. GetMethodeEnvoi decides whether it is
    // followed.
    FMethodeEnvoi = AValeur;
    EcrireRegistre(QStringLiteral("MethodeEnvoiCourrier"), NomValeur(AValeur));
}

QString TCourrierAssistance::UrlAssistance() const
{
    return FGestionContactAssistance ? FGestionContactAssistance->URL() : QString();
}

// The method really used. Unless the strategy leaves the choice open, it is HTTP whatever was
// stored, even without an address. With a free choice, HTTP without an address becomes SMTP. The
// stored wish is left alone, so it counts again once an address exists.
TCourrierAssistance::TypeMethodeEnvoi TCourrierAssistance::GetMethodeEnvoi() const
{
    if (FStrategieMethodeEnvoi != TypeStrategieMethodeEnvoiCA::SME_PermettreChoix) return TypeMethodeEnvoi::me_Http;
    if (FMethodeEnvoi == TypeMethodeEnvoi::me_Http && UrlAssistance().isEmpty()) return TypeMethodeEnvoi::me_Smtp;
    return FMethodeEnvoi;
}

bool TCourrierAssistance::VerificationExistenceBase(const QString& ANomBase)
{
    // A folder of that name does not count as a base.
    return !ANomBase.isEmpty() && QFileInfo(ANomBase).isFile();
}

// Stops at the first problem and names only that one, so the order of the tests is the order in
// which the user meets them.
TypeErreurConformiteInfos TCourrierAssistance::VerificationConformiteInfos()
{
    // A base is optional: no name passes, and so does a base sent from memory. Only a named file
    // that is not there is an error.
    if (FAvecBase && !FEnvoiBaseMemoire && !FNomBase.isEmpty() && !VerificationExistenceBase(FNomBase))
        return TypeErreurConformiteInfos::TECIBase;
    // The lines are joined first, so a description made of several empty lines counts as missing.
    if (FDescription.join(QString()).isEmpty()) return TypeErreurConformiteInfos::TECIDescription;
    if (FNomExpediteur.isEmpty()) return TypeErreurConformiteInfos::TECINomExpediteur;
    // One of the two numbers is enough.
    if (FTelephone.GetNumero().isEmpty() && FPortable.GetNumero().isEmpty()) return TypeErreurConformiteInfos::TECITelephone;
    if (FEMailContact.isEmpty() || FAdresseExpediteur.isEmpty() || !TOutilsAdresseMail::SontCorrectementFormees(FEMailContact) ||
        !TOutilsAdresseMail::SontCorrectementFormees(FAdresseExpediteur))
        return TypeErreurConformiteInfos::TECIEmail;
    return TypeErreurConformiteInfos::TECIAucun;
}

bool TCourrierAssistance::VerifierConnectionInternet()
{
    // Checks the way the request will really take. HTTP needs an answer from an https address
    // only, and a success shows no message.
    if (GetMethodeEnvoi() == TypeMethodeEnvoi::me_Http)
        return VerifierConnexionInternet(FSessionsHttp.Get(), FAttente.Get(), VerifInternetHttps, false);
    return VerifierServeurMessagerie();
}

bool TCourrierAssistance::VerifierServeurMessagerie()
{
    RefPtr<IStockageParametresInternet> stockage;
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(stockage) || !stockage) return false;
    const RefPtr<IProgression> patience =
        CreerProgression(TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}, LoadResString(SCaVerificationMessagerie));
    // The window may already be hidden, because TestConnectionInternet hides it before its
    // message, so its state is tested first.
    auto masquer = [&] {
        if (patience && patience->EstAffiche()) patience->Masquer();
    };
    if (patience) patience->Afficher();
    TypeParametresEmail parametres;
    try {
        parametres = GetParametresEnvoiEmailComplets(stockage.Get());
    } catch (const EAbort&) {
        // the user cancelled the editor: nothing more to say
        masquer();
        return false;
    }
    // Goes on until a test passes or the user closes the editor without accepting; the number of
    // attempts has no limit. Each failed test has already shown its reason when the editor opens.
    while (!TestConnectionInternet(parametres, patience.Get())) {
        if (!TDemandeParametresInternet::EditerParametres(stockage.Get(), false, nullptr)) {
            masquer();
            return false;
        }
        // Shown again for the next test, since the failed one hid it.
        if (patience && !patience->EstAffiche()) patience->Afficher();
        try {
            parametres = stockage->GetMethodeEnvoiEMail();
        } catch (const std::exception&) {
            // incomplete again: the next test says so and the editor opens again
            parametres = TypeParametresEmail();
        }
    }
    masquer();
    return true;
}

bool TCourrierAssistance::TestConnectionInternet(const TypeParametresEmail& AParametresEmail, IProgression* APatience)
{
    RefPtr<IResultat> resultat;
    if (AParametresEmail.ParametresIncomplets()) {
        // Incomplete settings are turned into an error result, so they reach the user through the
        // same message as a failed connection.
        resultat = RefPtr<IResultat>(NewObject<TErreur>(LoadResString(SCaParametresIncomplets)));
    } else {
        try {
            // No mail is added, so the exchange with the server is tried and nothing is delivered.
            TEnvoiCourriersHtml envoi(QStringLiteral("TCourrierAssistance"), QString(), false);
            resultat = envoi.EnvoyerTout(AParametresEmail, true, nullptr, false, nullptr);
        } catch (const std::exception& e) {
            resultat = RefPtr<IResultat>(NewObject<TErreur>(TexteException(e)));
        }
    }
    // No result means that nothing was reported, which counts as a success.
    if (!resultat) return true;
    // the exchange's failures (a refused connection) come as error sub-results of a summary
    RefPtr<IResultat> echec = resultat->EstErreur() ? resultat : RefPtr<IResultat>();
    if (!echec)
        for (const RefPtr<IResultat>& r : resultat->GetTousSousResultats())
            if (r && r->EstErreur()) {
                // The first error is enough, as the message has room for one reason.
                echec = r;
                break;
            }
    if (!echec) return true;
    const QString message = Format(LoadResString(SCaConnexionSmtpEchouee), {UneLigne(MessageResultatAvecDetail(echec.Get()))}) +
                            CRLF + LoadResString(SCaCompleterParametres);
    // Hidden before the message box, so the two are not on the screen together. The caller shows
    // it again if it tries once more.
    if (APatience && APatience->EstAffiche()) APatience->Masquer();
    MessageInformationSansTitre(message);
    return false;
}

QString TCourrierAssistance::Sujet() const
{
    const QString produit = FInformationApplication ? FInformationApplication->GetNomProduit() : QString();
    // For client 1234 this gives the product, then " - Client : 1234 - VOR". The purpose of the
    // request follows only when it is not blank, so the subject never ends with a dangling dash.
    QString s = produit + QStringLiteral(" - ") + LoadResString(SCaClient) + QStringLiteral(" : ") +
                FInformationClient.NumeroClient + QStringLiteral(" - ") + LoadResString(SCaVor);
    if (!FObjetDemande.trimmed().isEmpty()) s += QStringLiteral(" - ") + FObjetDemande;
    return s;
}

// The client's details are written twice, as meta tags in the head and as rows in the body. Both
// are built from the same fields, so a change to one form usually concerns the other.
QString TCourrierAssistance::CorpsHtml()
{
    const bool avecInfo = bool(FInformationApplication);
    QString b;
    b += QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">") + CRLF;
    b += QStringLiteral("<html>") + CRLF;
    b += QStringLiteral("  <head>") + CRLF;
    b += QStringLiteral("    <meta http-equiv=\"Content-Type\"") + CRLF;
    b += QStringLiteral("          content=\"text/html; charset=us-ascii\">") + CRLF;
    b += Meta(QStringLiteral("ref_client"), FInformationClient.NumeroClient);
    if (!FRneEtablissement.trimmed().isEmpty()) b += Meta(QStringLiteral("rne"), FRneEtablissement);
    if (!FNomEtablissement.trimmed().isEmpty()) b += Meta(QStringLiteral("etablissement"), FNomEtablissement);
    b += Meta(QStringLiteral("heberge"), FInformationClient.VersionHebergee ? QStringLiteral("True") : QStringLiteral("False"));
    b += Meta(QStringLiteral("logiciel_version"),
              avecInfo ? FInformationApplication->GetNomAvecVersionDe(FVersionLogiciel, 4, 1).trimmed() : QString());
    // Anything but win32 is reported as 64bit, and so is a request without the application's
    // description.
    const bool bits32 = avecInfo && FInformationApplication->GetPlateforme() == TypePlateforme::win32;
    b += Meta(QStringLiteral("plateforme"), bits32 ? QStringLiteral("32bit") : QStringLiteral("64bit"));
    b += Meta(QStringLiteral("gamme"), avecInfo ? FInformationApplication->GetNom() : QString());
    b += Meta(QStringLiteral("pays_distribution"),
              avecInfo ? CodePaysDistribution(FInformationApplication->GetPaysDistribution()) : QString());
    b += Meta(QStringLiteral("langue_logiciel"), LoadResString(SCaLangue));
    b += QStringLiteral("    <title>") + EchapperXml(Sujet(), true) + QStringLiteral("</title>") + CRLF;
    b += QStringLiteral("  </head>") + CRLF;
    b += QStringLiteral("  <body>") + CRLF;
    if (!FNomContact.isEmpty()) {
        b += QStringLiteral("<table>") + CRLF + Rangee(LoadResString(SCaContact), FNomContact) + QStringLiteral("</table>") + CRLF +
             QStringLiteral("<br>") + CRLF;
    }
    b += QStringLiteral("<table>") + CRLF;
    QString reference = FInformationClient.NumeroClient;
    // For a hosted client 1234 the row reads "1234 (Hébergé)"; the meta tag above keeps the bare
    // number.
    if (FInformationClient.VersionHebergee) reference += QStringLiteral(" (") + LoadResString(SCaHeberge) + u')';
    b += Rangee(LoadResString(SCaReferenceClient), reference);
    if (!FRneEtablissement.trimmed().isEmpty()) b += Rangee(LoadResString(SCaRne), FRneEtablissement);
    if (!FNomEtablissement.trimmed().isEmpty()) b += Rangee(LoadResString(SCaEtablissement), FNomEtablissement);
    b += Rangee(LoadResString(SCaExpediteur), FNomExpediteur);
    b += Rangee(LoadResString(SCaLigne) + u' ' + LoadResString(FTelephoneDirect ? SCaDirecte : SCaStandard) + QStringLiteral(" :"),
                TexteTelephone(FTelephone));
    b += Rangee(LoadResString(SCaPortable), TexteTelephone(FPortable));
    b += QStringLiteral("</table>") + CRLF + QStringLiteral("<br><br>") + CRLF;
    QString libelle = GetLibelleApplication();
    const QString serveur = GetLibelleServeurConnecte();
    if (!serveur.trimmed().isEmpty()) libelle += QStringLiteral(" ( ") + LoadResString(SCaConnecteA) + u' ' + serveur + QStringLiteral(" )");
    b += QStringLiteral("<p><b>") + EchapperXml(libelle, true) + QStringLiteral("</b></p>") + CRLF;
    b += QStringLiteral("<table>") + CRLF;
    // The version of the base is given only when an archive goes with the request, even if the
    // version is known.
    if (FAvecVersionBase && !FNomFichierZip.isEmpty()) b += Rangee(LoadResString(SCaVersionBase), GetLibelleVersionBase());
    b += Rangee(LoadResString(SCaVersionLogiciel), GetLibelleVersionLogiciel());
    b += QStringLiteral("</table>") + CRLF + QStringLiteral("<br><br>") + CRLF;
    b += QStringLiteral("<p>") + LoadResString(SCaDescriptionProbleme) + QStringLiteral("</p>") + CRLF;

    QString texte;
    for (const QString& ligne : FDescription) texte += ligne + CRLF;
    // Every character beyond ASCII as its entity, named or numeric (surrogate pairs joined).
    texte = ConvertirEnAsciiAvecEntites(EchapperXml(texte, false), *TEntitesHtmlParDefaut::GetEntitesHtml());
    // Done after the escaping, which would otherwise turn the tags into visible text. The line end
    // is kept behind each tag, so the source stays in short lines.
    texte.replace(CRLF, QStringLiteral("<br>") + CRLF);
    // 998 characters, line end not counted, is the longest line that the Internet message format
    // allows. A paragraph typed without a break could exceed it.
    b += CouperLignes(QStringLiteral("<p><b>") + texte + QStringLiteral("</b></p>"), CRLF, 998) + CRLF;
    b += TCourrierHtml::FinHTML();
    return b;
}

// AMail is given for HTTP and null for SMTP. When it is there, it receives the same subject, body
// and files as the mail, so both ways send the same request. Anything added to one has to be added
// to the other.
TCourrierHtml* TCourrierAssistance::ComposerCourrier(TEnvoiCourriersHtml& AEnvoi, TMailAssistance* AMail)
{
    const QString sujet = Sujet();
    const QString corps = CorpsHtml();
    if (AMail) {
        AMail->FSujet = sujet;
        AMail->FDescription = corps;
    }
    TCourrierHtml* courrier = AEnvoi.AjouterCourrier();
    const bool avecInfo = bool(FInformationApplication);
    courrier->AjouterEntetePersonnalise(QStringLiteral("X-NClient: ") + FInformationClient.NumeroClient);
    courrier->AjouterEntetePersonnalise(QStringLiteral("X-Gamme: ") + (avecInfo ? FInformationApplication->GetNom() : QString()));
    courrier->AjouterEntetePersonnalise(QStringLiteral("X-PaysDistribution: ") +
                                        (avecInfo ? CodePaysDistribution(FInformationApplication->GetPaysDistribution()) : QString()));
    courrier->AjouterEntetePersonnalise(QStringLiteral("X-LangueLogiciel: ") + LoadResString(SCaLangue));
    courrier->AjouterDestinatairesDeGenre(TCourrierHtml::ConstruireNomsEtAdressesEMail(QString(), QString(), FEMailContact),
                                          TypeGenreDestinataireEMail::gdeDirect);
    courrier->SetObjet(sujet);
    courrier->SetContenuHtml(corps);
    if (!FNomFichierZip.isEmpty()) {
        if (AMail) AMail->AjouterFichier(FNomFichierZip);
        QFile fichier(FNomFichierZip);
        // The archive is essential, unlike the pieces below: if it cannot be opened, the exception
        // ends the sending, and EnvoyerMailAssistance hides the waiting window before passing it
        // on.
        if (!fichier.open(QIODevice::ReadOnly))
            throw Exception(Format(QStringLiteral("Impossible d'ouvrir le fichier %s."), {FNomFichierZip}));
        // The whole file is read into memory, and only its name is sent, without the folder it
        // lies in.
        courrier->AjouterPieceJointe(fichier.readAll(), QFileInfo(FNomFichierZip).fileName());
    }
    for (const RefPtr<IPieceJointeCourrierAssistance>& piece : FPiecesJointes) {
        // A piece must both exist and be ticked for sending; the others are passed over.
        if (!piece || !piece->EstDisponible() || !piece->GetAJoindre()) continue;
        TMemoryStream flux;
        bool ecrit = false;
        try {
            // A piece that reports false and one that raises are treated alike: it is left out and
            // the request goes on with the rest. The stream is new for each piece, so a partial
            // write cannot end up in the next one.
            ecrit = piece->EcrireDansFlux(&flux);
        } catch (const std::exception&) {
            ecrit = false;
        }
        if (!ecrit) continue;
        courrier->AjouterPieceJointe(flux.Bytes(), piece->GetNomFichier());
        if (AMail) {
            // Writing has left the position at the end, so the stream is rewound before it is
            // handed over for reading.
            flux.Seek(0, TSeekOrigin::soBeginning);
            AMail->AjouterFlux(piece->GetNomFichier(), flux);
        }
    }
    return courrier;
}

RefPtr<IResultat> TCourrierAssistance::EnvoyerParHttp(TMailAssistance& AMail)
{
    // Given at each sending and not at construction, so the progress window in use at that moment
    // is the one that counts.
    FGestionContactAssistance->SetProgression(FProgression.Get());
    return FGestionContactAssistance->EnvoyerAttente(AMail);
}

RefPtr<IResultat> TCourrierAssistance::EnvoyerParSmtp(TEnvoiCourriersHtml& AEnvoi, TCourrierHtml*)
{
    try {
        // Raised inside the try, so a missing storage ends as an error result with this text, like
        // the other failures of this method.
        if (!FStockageParametresInternet) throw EAbort(LoadResString(SCaParametresIncomplets));
        const TypeParametresEmail parametres = GetParametresEnvoiEmailComplets(FStockageParametresInternet.Get());
        return AEnvoi.EnvoyerTout(parametres, false, nullptr, false, nullptr);
    } catch (const std::exception& e) {
        return RefPtr<IResultat>(NewObject<TErreur>(TexteException(e)));
    }
}

void TCourrierAssistance::AfficherResultatEnvoi(IResultat* AResultat)
{
    AfficherResultat(AResultat, QString(), false, 0, true);
}

bool TCourrierAssistance::EnvoyerMailAssistance()
{
    // Read once and used to the end, so the request is composed for the same method that sends it.
    const TypeMethodeEnvoi methode = GetMethodeEnvoi();
    // Stays null for SMTP, which tells ComposerCourrier to fill the mail alone.
    std::unique_ptr<TMailAssistance> mail;
    if (methode == TypeMethodeEnvoi::me_Http) {
        mail = std::make_unique<TMailAssistance>();
        mail->FClientId = FInformationClient.NumeroClient;
        mail->FProduit = FInformationApplication ? FInformationApplication->GetNom() : QString();
        mail->FDestinataire = FEMailContact;
        mail->FExpediteur = FAdresseExpediteur;
    }
    const QString produit = FInformationApplication ? FInformationApplication->GetNomProduit() : QString();
    const QString mailer = FInformationApplication ? FInformationApplication->GetNomAvecVersionDe(FVersionLogiciel, 4, 0) : QString();
    TEnvoiCourriersHtml envoi(produit, mailer, false);
    if (FProgression) FProgression->Afficher();
    RefPtr<IResultat> resultat;
    try {
        // The mail is composed for HTTP too, although only TMailAssistance is sent then: the
        // composition is shared and fills both.
        TCourrierHtml* courrier = ComposerCourrier(envoi, mail.get());
        if (methode == TypeMethodeEnvoi::me_Http) {
            resultat = EnvoyerParHttp(*mail);
            // Released as soon as it is sent, as nothing below reads it and the result box may
            // stay open for long.
            mail.reset();
        } else {
            resultat = EnvoyerParSmtp(envoi, courrier);
        }
    } catch (...) {
        // The waiting window must not outlive the attempt, so it is hidden here as well as on the
        // normal way, before the exception goes on to the caller.
        if (FProgression) FProgression->Masquer();
        throw;
    }
    if (FProgression) FProgression->Masquer();
    if (resultat) {
        AfficherResultatEnvoi(resultat.Get());
        // The user has seen the result by now; the returned value only tells the caller whether
        // the request left.
        return !resultat->EstErreur();
    }
    // No result at all is read according to the method: a success for SMTP, a failure for HTTP,
    // and no message is shown in either case.
    return methode == TypeMethodeEnvoi::me_Smtp;
}
