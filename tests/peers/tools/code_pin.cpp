// Peer-check tool for a new PIN's letter: one JSON line on stdin
//   {"port", "ca", "de": [name, address], "civilite", "prenom", "nom", "adresse", "pin", "dossier"}
// mails the letter through the PIN window's utility object (the HTML mail queue, STARTTLS to
// 127.0.0.1, the settings of a store registered as the console's) and writes its PDF into
// "dossier" through the PDF target; one JSON line out: the mail's result, the PDF's path.
#include "console/users/EchangeMessagePIN.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/GestionnaireMethodeEnvoiEMail.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "printing/CibleRapport.h"
#include "printing/CibleRapportPDF.h"
#include "security/Certificat.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <iostream>

namespace {

// The console's store, reduced to complete settings and their sending method.
class TStockageEssai : public TAvecInterfaces<TObjetInterfacable, IStockageParametresInternet>
{
    VW_CLASS(TStockageEssai, TObjetInterfacable)
public:
    // The settings are taken by value and moved into the store, and the manager is held through a
    // RefPtr, so it lives at least as long as the store that builds sending methods with it.
    TStockageEssai(TypeParametresSmtp AParametres, IGestionnaireMethodeEnvoiEMail* AGestionnaire)
        : inherited(true), FParametres(std::move(AParametres)), FGestionnaire(AGestionnaire)
    {
    }
    // Nothing is cached: each call rebuilds the sending method from the manager and the settings
    // held at that moment, so settings replaced through SetParametresSmtp count from the next call
    // on.
    TypeParametresEmail GetMethodeEnvoiEMail() override { return ParametresEmailDe(FGestionnaire.Get(), FParametres); }
    // Reading and writing the settings both go through Dupliquer, so a caller is handed a
    // duplicate instead of the store's own member.
    TypeParametresSmtp GetParametresSmtp() override { return FParametres.Dupliquer(); }
    void SetParametresSmtp(const TypeParametresSmtp& A) override { FParametres = A.Dupliquer(); }
    TypeInfoExpediteurSmtp GetExpediteur() override { return FParametres.GetInfoExpediteur(); }
    TypeComptesExpediteur GetComptesExpediteur() override { return FParametres.ComptesExpediteur.Dupliquer(); }
    // The separate setters for accounts and SMTP configuration ignore their argument; after
    // construction the settings change only through SetParametresSmtp, as a whole.
    void SetComptesExpediteur(const TypeComptesExpediteur&) override {}
    TypeConfigSmtp GetConfigSmtp() override { return FParametres.ConfigSmtp.Dupliquer(); }
    void SetConfigSmtp(const TypeConfigSmtp&) override {}
    // The revision is constant, so a caller that compares revisions sees no change, even after
    // SetParametresSmtp.
    uint32_t GetRevisionConfigSmtp() override { return 1; }
    TypeEtatJetonsOAuth GetEtatJetonsOAuth() override { return {}; }
    void SetStrategieComptesExpediteur(IStrategieComptesExpediteur*) override {}
    void SetStrategieConfigSmtp(IStrategieConfigSmtp*) override {}
    uint8_t GetOptions() override { return OptionStockageSansEnvoiSurLeServeur; }
    void SetAbonneChangementComptes(IAbonneChangementComptesExpediteur*) override {}
    // This is the manager given at construction; the setter below ignores its argument, so the
    // store keeps the same one for life.
    RefPtr<IGestionnaireMethodeEnvoiEMail> GetGestionnaireMethodeEnvoiEMail() override { return FGestionnaire; }
    void SetGestionnaireMethodeEnvoiEMail(IGestionnaireMethodeEnvoiEMail*) override {}
    RefPtr<IEditeurParametresEMails> GetEditeurParametresEMails() override { return {}; }
    void SetEditeurParametresEMails(IEditeurParametresEMails*) override {}
    RefPtr<IInterface> GetComplementEditeur() override { return {}; }
    void SetComplementEditeur(IInterface*) override {}
    TypeEtatJetonsOAuth ActualiserEtatJetonsOAuth(bool) override { return {}; }

private:
    TypeParametresSmtp FParametres;
    RefPtr<IGestionnaireMethodeEnvoiEMail> FGestionnaire;
};

} // namespace

// The steps depend on each other: certificate stores first, then the settings and their store,
// then the exchange object that mails the letter, and last the PDF. Each step adds its keys to the
// output object as it goes.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    std::string ligne;
    // Only the first line is read. A request spread over several lines would not parse, and the
    // object would come out empty: every string empty and the port 0.
    std::getline(std::cin, ligne);
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(ligne)).object();
    // The directory is deleted with this object, so it is declared outside the try block and
    // outlives the sending that uses the certificates in it.
    QTemporaryDir magasins;
    QDir().mkpath(magasins.path() + QStringLiteral("/u/ROOT"));
    QDir().mkpath(magasins.path() + QStringLiteral("/m"));
    // This must come before the ROOT store is opened below, or the test authority would not go
    // into the temporary directory.
    DefinirDossiersMagasinsCertificats(magasins.path() + QStringLiteral("/u"), magasins.path() + QStringLiteral("/m"));
    QJsonObject sortie;
    try {
        QFile ca(json[u"ca"].toString());
        ca.open(QIODevice::ReadOnly);
        // The authority has to be in place before the mail is sent, since the STARTTLS exchange
        // with the test server comes later in this same process.
        OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->AjouterCertificat(ChargerCertificat(ca.readAll()).Get(), {});

        TypeParametresSmtp p = ParametresSmtpParDefaut();
        TypeInfoExpediteurSmtp compte = InfoExpediteurParDefaut();
        const QJsonArray de = json[u"de"].toArray();
        compte.NomEtAdresse = TypeNomEtAdresseEMail::Create(de.at(0).toString(), de.at(1).toString());
        compte.Confirmes = true;
        p.ComptesExpediteur.AjouterInfoExpediteur(compte);
        p.ConfigSmtp.NomServeur = QStringLiteral("localhost");
        // The port must lie between 1 and 65535: the cast keeps the low 16 bits, so 70000 would
        // become 4464.
        p.ConfigSmtp.PortTcpServeur = uint16_t(json[u"port"].toInt());
        p.ConfigSmtp.TimeOut = 10000;
        p.ConfigSmtp.Confirmes = true;
        p.ConfigSmtp.InitialiserValeursChiffrees();
        const RefPtr<TAttenteEssai> attente(NewObject<TAttenteEssai>());
        const RefPtr<TGestionnaireMethodeEnvoiEMail> gestionnaire(
            NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), nullptr));
        // The SMTP constructor is added before the store is used, because the store asks this
        // manager for its sending method.
        gestionnaire->AjouterConstructeur(NewObject<TConstructeurMethodeSmtpAsync>(attente.Get()));
        const RefPtr<TStockageEssai> stockage(NewObject<TStockageEssai>(p, gestionnaire.Get()));
        // Besides being passed to the exchange object, the store is registered under its
        // interface's IID, for code that looks it up in the dictionary. The same IID removes it at
        // the end of the block.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IStockageParametresInternet::IID, stockage.Get());

        typeInfoDestinataireEchange d;
        d.Genre = TypeEmailDestinataire::ED_Utilisateur;
        d.Civilite = json[u"civilite"].toString();
        d.Prenom = json[u"prenom"].toString();
        d.Nom = json[u"nom"].toString();
        d.AdresseMail = json[u"adresse"].toString();
        d.AccepteMail = true;
        const RefPtr<TGestionEchangeMessagePIN> echange(NewObject<TGestionEchangeMessagePIN>(d, nullptr, stockage.Get()));
        sortie[u"peut_envoyer"] = echange->PeutEnvoyerEmail();
        // The letter is built once, and the same text goes into the output, the mail and the PDF,
        // so the three can be compared with each other.
        const QString lettre = TMessagePIN::Lettre(json[u"pin"].toString(), d, QStringLiteral("Console d'essai"));
        sortie[u"lettre"] = lettre;
        sortie[u"affichage"] = TMessagePIN::Affichage(json[u"pin"].toString());
        TUtilitaireEchangeMessage utilitaire(echange.Get());
        const RefPtr<IResultat> r = utilitaire.EnvoyerMessageParMail(QStringLiteral("Le code PIN a bien été réinitialisé"), lettre);
        // A null result is reported as an empty message and no error; only a result object whose
        // EstErreur is true sets "erreur".
        sortie[u"message"] = r ? r->GetMessage() : QString();
        sortie[u"erreur"] = r ? r->EstErreur() : false;

        const QString dossier = json[u"dossier"].toString();
        // A fixed resolution is set before printing, so that it does not have to come from the
        // machine's screen.
        TCibleRapportImage::DefinirResolutionEcran({96, 96});
        TSortiesFichierPDF s;
        // Answers in place of a save dialog: the proposed name arrives in ANom and leaves as a
        // full path, so "a.pdf" with the folder /tmp/x becomes /tmp/x/a.pdf. The folder is
        // captured by value, so the function does not depend on the local variable.
        s.EnregistrerSous = [dossier](QString& ARep, QString& ANom, bool, const QString&, const QString&) {
            ARep = dossier;
            ANom = QDir(dossier).filePath(ANom);
            return true;
        };
        // Records the path instead of opening the file. The captured output object is declared
        // outside the try block and so outlives it; if this is not called, the "pdf" key is
        // absent.
        s.OuvrirFichier = [&sortie](const QString& F) { sortie[u"pdf"] = F; };
        TCibleRapportPDF::DefinirSorties(s);
        // The outputs must be defined before this call, as the path reaches the JSON through them.
        const RefPtr<IResultat> impression = utilitaire.ImprimerMessage(lettre);
        sortie[u"impression"] = impression ? impression->GetMessage() : QString();
        TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID);
    } catch (const Exception& E) {
        // The keys set before the exception stay in the output and show how far the run went. The
        // exit code is 0 here too, so a caller must look for this key.
        sortie[u"exception"] = E.Message();
    }
    std::cout << QJsonDocument(sortie).toJson(QJsonDocument::Compact).toStdString() << '\n';
    return 0;
}
