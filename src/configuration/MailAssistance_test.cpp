#include "configuration/GestionContactAssistance.h"
#include "configuration/MailAssistance.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Fichier(const QTemporaryDir& ADossier, const QString& ANom, int64_t ATaille)
{
    const QString chemin = ADossier.filePath(ANom);
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // sparse: a size of several GiB costs no disk
    EXPECT_TRUE(f.resize(ATaille));
    return chemin;
}

} // namespace

TEST(MailAssistance, AttachmentsSizesAndDuplicates)
{
    QTemporaryDir dossier;
    TMailAssistance mail;
    mail.AjouterFichier(Fichier(dossier, QStringLiteral("a.txt"), 10));
    QTemporaryDir autre;
    // same name in another folder: the first stays, with its size only
    mail.AjouterFichier(Fichier(autre, QStringLiteral("a.txt"), 99));
    EXPECT_EQ(mail.ListePJ().size(), 1u);
    EXPECT_EQ(mail.TailleTotale(), 10);
    EXPECT_EQ(mail.ListePJ().at(QStringLiteral("a.txt"))->FCheminFichier, dossier.filePath(QStringLiteral("a.txt")));
    // a missing file raises and adds nothing
    EXPECT_THROW(mail.AjouterFichier(dossier.filePath(QStringLiteral("absent.txt"))), Exception);
    EXPECT_EQ(mail.ListePJ().size(), 1u);
    EXPECT_EQ(mail.TailleTotale(), 10);
    // names compare with case
    mail.AjouterFichier(Fichier(dossier, QStringLiteral("A.txt"), 5));
    EXPECT_EQ(mail.ListePJ().size(), 2u);
    // beyond 2^31 the total does not wrap
    mail.AjouterFichier(Fichier(dossier, QStringLiteral("gros1.bin"), int64_t(3) << 30));
    mail.AjouterFichier(Fichier(dossier, QStringLiteral("gros2.bin"), int64_t(3) << 30));
    EXPECT_EQ(mail.TailleTotale(), 15 + (int64_t(6) << 30));
}

TEST(MailAssistance, StreamsAreCopiedWholeAndTheJsonKeepsItsOrder)
{
    TMailAssistance mail;
    TBytesStream source(QByteArray("contenu du flux"));
    source.Seek(0, TSeekOrigin::soEnd);
    mail.AjouterFlux(QStringLiteral("flux.txt"), source);
    TPieceJointeAssistance& piece = *mail.ListePJ().at(QStringLiteral("flux.txt"));
    EXPECT_EQ(piece.GetTaille(), 15);
    EXPECT_EQ(static_cast<TMemoryStream&>(piece.GetFluxFichier()).Bytes(), QByteArray("contenu du flux"));
    mail.FSujet = QStringLiteral("Sujet");
    mail.FDescription = QStringLiteral("ligne 1\r\nligne 2");
    mail.FExpediteur = QStringLiteral("moi@exemple.fr");
    // nothing uploaded: no attachment member
    EXPECT_EQ(TJSONUtilitaire::ToStr(mail.GetJSONValue()),
              QStringLiteral(R"({"AdresseExpediteur":"moi@exemple.fr","AdresseDestinataire":"","ClientId":"","NomProduit":"",)"
                             R"("Sujet":"Sujet","Corps":"ligne 1\nligne 2"})"));
    piece.SetIdentifiant(QStringLiteral("id-1"));
    EXPECT_TRUE(TJSONUtilitaire::ToStr(mail.GetJSONValue())
                    .endsWith(QStringLiteral(R"("PiecesJointes":[{"Nom":"flux.txt","Identifiant":"id-1"}]})")));
}

TEST(GestionContactAssistance, AnswersOfTheService)
{
    struct Cas { const char* corps; const char* nomAttendu; const char* idAttendu; const char* echec; };
    for (const Cas& c : {Cas{R"({"Statut":0,"UploadStatus":0,"NomFichier":"n.txt","IdentifiantFichier":"42"})", "n.txt", "42", nullptr},
                         Cas{R"({"Statut":0,"UploadStatus":0,"NomFichier":"","IdentifiantFichier":"42"})", "f.txt", "", nullptr},
                         Cas{R"({"Statut":0,"UploadStatus":1,"NomInfection":"Eicar"})", "f.txt", "", "\tf.txt : Eicar"},
                         Cas{R"({"Statut":0,"UploadStatus":7})", "f.txt", "", "\tf.txt : "},
                         Cas{R"({"Statut":3})", "f.txt", "", "\tf.txt : "},
                         Cas{"<html>erreur</html>", "f.txt", "", "\tf.txt : "}}) {
        TPieceJointeAssistance piece;
        piece.FNomFichier = QStringLiteral("f.txt");
        TResultatContactAssistance resultat;
        TGestionContactAssistance::LireReponseUpload(QByteArray(c.corps), piece, resultat);
        EXPECT_EQ(piece.FNomFichier, QString::fromLatin1(c.nomAttendu)) << c.corps;
        EXPECT_EQ(piece.FIdentifiant, QString::fromLatin1(c.idAttendu)) << c.corps;
        EXPECT_EQ(resultat.FEchecsPiecesJointes.size(), c.echec ? 1u : 0u) << c.corps;
        if (c.echec) {
            EXPECT_EQ(*resultat.FEchecsPiecesJointes.begin(), QString::fromUtf8(c.echec));
        }
    }

    struct CasMail { const char* corps; const char* statut; const char* erreur; };
    for (const CasMail& c : {CasMail{R"({"Statut":0})", "200", nullptr}, CasMail{"{}", "201", nullptr},
                             CasMail{R"({"Statut":1,"Exception":"refus"})", "200", "refus"},
                             CasMail{R"({"Statut":2})", "200", "Impossible de se connecter à la base de données assistance"},
                             CasMail{R"({"Statut":4,"Adresse":"x@y.fr"})", "200", "Impossible d'envoyer le courrier à l'adresse x@y.fr"},
                             // an error page used to count as sent
                             CasMail{"<html>Erreur interne</html>", "500", "500 Internal Server Error"},
                             CasMail{R"({"Statut":0})", "500", "500 Internal Server Error"},
                             CasMail{"pas du JSON", "200", "Réponse du service d'assistance illisible (200 Internal Server Error)."}}) {
        try {
            TGestionContactAssistance::LireReponseMail(QByteArray(c.corps), QString::fromLatin1(c.statut),
                                                       QStringLiteral("Internal Server Error"));
            EXPECT_EQ(c.erreur, nullptr) << c.corps;
        } catch (const Exception& e) {
            ASSERT_NE(c.erreur, nullptr) << c.corps;
            EXPECT_EQ(TexteException(e), QString::fromUtf8(c.erreur));
        }
    }

    EXPECT_EQ(TGestionContactAssistance::PaireCookie(QStringLiteral("sid=abc; Path=/; HttpOnly; Secure")), QStringLiteral("sid=abc"));
    EXPECT_EQ(TGestionContactAssistance::PaireCookie(QStringLiteral(" sid=abc ")), QStringLiteral("sid=abc"));
    EXPECT_TRUE(TGestionContactAssistance::PaireCookie(QString()).isEmpty());
}

TEST(GestionContactAssistance, ResultTextsAndRefusedAddresses)
{
    TResultatContactAssistance r;
    r.FMessage = QStringLiteral("Votre demande a été envoyée avec succès.");
    r.FEchecsPiecesJointes = {QStringLiteral("\tb : x"), QStringLiteral("\ta : y")};
    EXPECT_EQ(r.GetMessage(), QStringLiteral("Votre demande a été envoyée avec succès.\r\nLes pièces jointes suivantes n'ont pas été "
                                             "envoyées :\r\n\ta : y\r\n\tb : x"));
    r.FEchecsPiecesJointes = {QStringLiteral("\ta : y")};
    EXPECT_EQ(r.GetMessage(),
              QStringLiteral("Votre demande a été envoyée avec succès.\r\nLa pièce jointe suivante n'a pas été envoyée :\r\n\ta : y"));
    r.FErreur = true;
    EXPECT_EQ(r.GetMessage(), QStringLiteral("Votre demande a été envoyée avec succès."));

    TypeOptionsCPCourrierAssistance& options = GOptionsCommunProduits.CourrierAssistance;
    const TypeOptionsCPCourrierAssistance avant = options;
    options.cleacces = QStringLiteral("CLE");
    options.urltestactive = true;
    for (const char* adresse : {"http://127.0.0.1:9/assistance/v1/", "file:///tmp/", "pas une adresse"}) {
        options.urltest = QString::fromLatin1(adresse);
        TGestionContactAssistance gestion(nullptr, nullptr, QString());
        TMailAssistance mail;
        const RefPtr<IResultat> resultat = gestion.EnvoyerAttente(mail);
        EXPECT_TRUE(resultat->EstErreur()) << adresse;
        EXPECT_TRUE(resultat->GetMessage().startsWith(QStringLiteral("Votre demande n'a pas pu être envoyée.\r\nL'adresse du "
                                                                     "service d'assistance doit être une adresse https")))
            << resultat->GetMessage().toStdString();
    }
    options.urltestactive = false;
    options.cleacces.clear();
    TGestionContactAssistance gestion(nullptr, nullptr, QString());
    TMailAssistance mail;
    EXPECT_EQ(gestion.EnvoyerAttente(mail)->GetMessage(),
              QStringLiteral("Votre demande n'a pas pu être envoyée.\r\nLa clé d'accès du service d'assistance n'est pas "
                             "configurée sur ce poste."));
    options = avant;
}
