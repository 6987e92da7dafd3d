// Peer-check tool for the support request: one JSON line on stdin
//   {"canal": "smtp"|"http", "dossier", "port" (smtp), "ca", "url", "cle" (http), "destinataire",
//    "expediteur", "nom", "etablissement", "rne", "client", "objet", "description", "piece": [name, base64]}
// fills a request as the form does and sends it: by SMTP (the user's choice, the strategy allowing it)
// through the settings store and the asynchronous method to 127.0.0.1 without TLS, or by HTTP to the
// support service's test address; writes one JSON line: whether it was sent, or the exception.
#include "application/AttenteApplicationVcl.h"
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/Stream.h"
#include "core/execution/MainLoopServices.h"
#include "core/system/Registre.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/assistance/CourrierAssistanceUtile.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "security/Certificat.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <iostream>

namespace {

// An attachment held in memory, built from the name and the decoded bytes of the request. Its
// label and its file name are the same text.
class TPieceJointeOutil : public TAvecInterfaces<TObjetInterfacable, IPieceJointeCourrierAssistance>
{
    VW_CLASS(TPieceJointeOutil, TObjetInterfacable)
public:
    TPieceJointeOutil(const QString& ANom, const QByteArray& AOctets) : inherited(true), FNom(ANom), FOctets(AOctets) {}
    // FJointe starts as true, so the piece is attached unless SetAJoindre(false) is called.
    bool GetAJoindre() override { return FJointe; }
    void SetAJoindre(bool AValeur) override { FJointe = AValeur; }
    bool EstDisponible() override { return true; }
    bool AvecCaseACocher() override { return true; }
    QString GetLibelle() override { return FNom; }
    QString GetNomFichier() override { return FNom; }
    // Writes the bytes unchanged to the given stream, which stays the caller's. Empty content
    // writes zero bytes and still counts as success.
    bool EcrireDansFlux(TStream* AFlux) override
    {
        AFlux->WriteBuffer(FOctets.constData(), FOctets.size());
        return true;
    }

private:
    QString FNom;
    QByteArray FOctets;
    bool FJointe = true;
};

} // namespace

// Both channels share the preparation of the folders and the filling of the request; between them,
// one branch sets up either the SMTP store or the HTTP sessions. What the branch registers for the
// process is taken back after the request object is gone.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::string ligne;
    std::getline(std::cin, ligne);
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(ligne)).object();
    QJsonObject sortie;
    try {
        // Declared first in the block, so it is destroyed after all the block's other locals,
        // including the sending objects.
        const MainLoopServices boucle;
        const QString dossier = json[u"dossier"].toString();
        QDir().mkpath(dossier + QStringLiteral("/u/ROOT"));
        QDir().mkpath(dossier + QStringLiteral("/m"));
        QDir().mkpath(dossier + QStringLiteral("/runtime"));
        // Only code that reads the variable from here on sees the new value. It is set before the
        // sending objects are created, as are the registry and certificate paths below.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dossier + QStringLiteral("/runtime")));
        DefinirCheminsRegistre(dossier + QStringLiteral("/registre-u.kv"), dossier + QStringLiteral("/registre-m.kv"));
        DefinirDossiersMagasinsCertificats(dossier + QStringLiteral("/u"), dossier + QStringLiteral("/m"));
        // The authority is optional: without "ca" the ROOT store is left as it is in the request's
        // folder.
        if (json.contains(u"ca")) {
            QFile ca(json[u"ca"].toString());
            if (ca.open(QIODevice::ReadOnly))
                OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->AjouterCertificat(ChargerCertificat(ca.readAll()).Get(), {});
        }
        const RefPtr<IInformationApplication> information(NewObject<TInformationApplication>(
            QStringLiteral("MERIDAL"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
            TypeVersion{2024, 1, 3, 7}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
        const RefPtr<IAttente> attente(NewObject<TAttenteApplicationVcl>());
        // Any value other than "smtp", including a missing one, selects HTTP.
        const bool smtp = json[u"canal"].toString() == QLatin1String("smtp");
        // Only one of these two is filled, depending on the channel. They are declared outside the
        // branches because they must outlive the request, which gets the sessions as a plain
        // pointer; a null store later means there is nothing to unregister.
        RefPtr<TSessionsClientsHttp> sessions;
        RefPtr<TStockageParametresInternet> stockage;
        if (smtp) {
            // The strategy is set for the whole process and must be in place before the request
            // below chooses SMTP. It is cleared again at the end of the block.
            SetCalculateurStrategieApplicative(RefPtr<ICalculateurStrategieApplicativeMethodeEnvoiCA>(
                NewObject<TCalculateurStrategieApplicativeMethodeEnvoiCAStatique>(TypeStrategieMethodeEnvoiCA::SME_PermettreChoix))
                                                   .Get());
            stockage = RefPtr<TStockageParametresInternet>(NewObject<TStockageParametresInternet>(
                TypeGenreStockageParametresInternet::gspFichiersParametres, 0, NewObject<TDossierEssai>(dossier), nullptr, nullptr,
                nullptr, nullptr));
            const RefPtr<TGestionnaireMethodeEnvoiEMail> gestionnaire(
                NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), nullptr));
            gestionnaire->AjouterConstructeur(NewObject<TConstructeurMethodeSmtpAsync>(attente.Get()));
            // The store needs the manager, and the manager its SMTP constructor, before a mail can
            // be sent; the order here ensures that both are there when the store is registered.
            stockage->SetGestionnaireMethodeEnvoiEMail(gestionnaire.Get());
            TypeParametresSmtp p = ParametresSmtpParDefaut();
            TypeInfoExpediteurSmtp compte = InfoExpediteurParDefaut();
            compte.NomEtAdresse = TypeNomEtAdresseEMail::Create(json[u"nom"].toString(), json[u"expediteur"].toString());
            compte.Confirmes = true;
            p.ComptesExpediteur.AjouterInfoExpediteur(compte);
            // The account in use is designated by its address, so this must be the address of an
            // account that was added to the list, here the one just above.
            p.ComptesExpediteur.CompteUtilise = compte.NomEtAdresse.Adresse;
            p.ConfigSmtp.NomServeur = QStringLiteral("127.0.0.1");
            p.ConfigSmtp.PortTcpServeur = uint16_t(json[u"port"].toInt());
            p.ConfigSmtp.SansChiffrement = true;
            p.ConfigSmtp.TimeOut = 10000;
            p.ConfigSmtp.Confirmes = true;
            stockage->SetParametresSmtp(p);
            // Registered last, so that code finding the store in the dictionary gets it with its
            // settings and manager already set.
            TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IStockageParametresInternet>(stockage.Get());
        } else {
            // This is a reference to the global options, so the assignments change them for the
            // whole process. They are made before the request object exists.
            TypeOptionsCPCourrierAssistance& options = GOptionsCommunProduits.CourrierAssistance;
            options.urltestactive = true;
            options.urltest = json[u"url"].toString();
            options.cleacces = json[u"cle"].toString();
            sessions = RefPtr<TSessionsClientsHttp>(NewObject<TSessionsClientsHttp>(information.Get(), dossier + u'/', false, nullptr));
        }
        TypePiecesJointesCourrierAssistance pieces;
        const QJsonArray piece = json[u"piece"].toArray();
        // A piece is attached only if the array has exactly two elements; a missing key gives an
        // empty array and no attachment. The second element is Base64, so "SGk=" becomes the two
        // bytes "Hi".
        if (piece.size() == 2)
            pieces << RefPtr<IPieceJointeCourrierAssistance>(
                NewObject<TPieceJointeOutil>(piece[0].toString(), QByteArray::fromBase64(piece[1].toString().toLatin1())));
        {
            // The request lives in a block of its own, so its destructor has run when the
            // temporary folder is tested below.
            TCourrierAssistanceUtile courrier(information.Get(), sessions.Get(), attente.Get(), nullptr, pieces);
            courrier.Init();
            // Only SMTP is chosen explicitly. For HTTP the request keeps its own method, which is
            // why "canal" is read back from it instead of copied from the input.
            if (smtp) courrier.SetMethodeEnvoi(TCourrierAssistance::TypeMethodeEnvoi::me_Smtp);
            courrier.SetEmailContact(json[u"destinataire"].toString());
            courrier.SetAdresseExpediteur(json[u"expediteur"].toString());
            courrier.SetNomExpediteur(json[u"nom"].toString());
            courrier.SetNomEtablissement(json[u"etablissement"].toString());
            courrier.SetRneEtablissement(json[u"rne"].toString());
            courrier.SetNumeroClient(json[u"client"].toString());
            courrier.SetObjetDemande(json[u"objet"].toString());
            // The JSON line has no field for a telephone number, so a constant one is used.
            courrier.SetTelephone(TypeTelephone::Create(QStringLiteral("33"), QStringLiteral("0102030405")));
            // The description is a list of lines: "a\nb" gives two, and an empty text gives one
            // empty line.
            courrier.Description() = json[u"description"].toString().split(u'\n');
            sortie[u"canal"] = courrier.GetMethodeEnvoi() == TCourrierAssistance::TypeMethodeEnvoi::me_Smtp ? QStringLiteral("smtp")
                                                                                                             : QStringLiteral("http");
            // The verdict is only recorded; the sending below is attempted whatever it says.
            sortie[u"conformite"] = NomValeur(courrier.VerificationConformiteInfos());
            sortie[u"envoye"] = courrier.EnvoyerMailAssistance();
            // The path is saved while the request still exists, because the test after the block
            // needs it.
            sortie[u"dossier_temp"] = courrier.RepertoireTempAssistance();
        }
        // Tells whether the folder outlived the request: true means it is still on disk after the
        // destructor, and an empty path gives false.
        sortie[u"dossier_temp_reste"] = QFileInfo::exists(sortie[u"dossier_temp"].toString());
        if (stockage) {
            // The store is taken out of the dictionary before it is closed, so that no lookup can
            // return a closed one.
            TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID);
            stockage->Fermer();
        }
        SetCalculateurStrategieApplicative(nullptr);
    } catch (const std::exception& E) {
        // Catches every std::exception. The keys already set remain beside the message, and the
        // exit code stays 0, so the caller has to read the JSON to know the outcome.
        sortie[u"exception"] = TexteException(E);
    }
    std::cout << QJsonDocument(sortie).toJson(QJsonDocument::Compact).toStdString() << '\n';
    return 0;
}
