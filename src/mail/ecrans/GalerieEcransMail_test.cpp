// The gallery pages of the e-mail screens, light and dark, written as PNG: the SMTP settings frame
// (password and OAuth), the SMTP settings dialog with the server's profiles, the address edits in
// their states with the address entry, the incorrect-addresses list and the sending profiles screen.
#include "mail/ecrans/FicheAdressesIncorrectes.h"
#include "mail/ecrans/FicheConfigurationSmtp.h"
#include "mail/ecrans/FicheParametresInternet.h"
#include "mail/ecrans/ConfigurationSmtpServeurEssai_testsupport.h"
#include "mail/ecrans/FrameConfigurationEnvoiEmailServeur.h"
#include "mail/ecrans/FicheGestionProfilsMessagerie.h"
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "mail/ecrans/FrameSaisieAdresseEMail.h"
#include "mail/ecrans/ProfilsMessagerieEssai_testsupport.h"
#include "mail/ecrans/UtilitaireAdresseEmail.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "security/FluxSecuriseEssai_testsupport.h"
#include "serialisation/BinaryFormatter.h"
#include "testing/PageGalerie.h"
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Pairs the test accounts with a duplicate of the configuration, so that one configuration can
// fill several screens, as mdp does for a frame and a dialog on the SMTP page.
TypeParametresSmtp Parametres(const TypeConfigSmtp& AConfig)
{
    return TypeParametresSmtp{ComptesEssai(), AConfig.Dupliquer()};
}

// Draws three screens side by side, with titles at height 8 and screens at 28. The frames are 560
// wide with gaps of 20, which puts the columns at 10, 590 and 1170. The page size is given
// separately in the test that writes the page, so another column means widening it there.
void PageParametres(TCanvas& C)
{
    // The hosts own the two frames created below and stay alive until the page is drawn.
    QWidget hote1, hote2;
    // This server name is the one that makes the frame show its warning about application
    // passwords.
    TypeConfigSmtp mdp = ProfilEssai(QString(), QString(), QStringLiteral("smtp.gmail.com")).ConfigSmtp;
    mdp.MotDePasse = TypeMotDePasseChiffre::Create(QStringLiteral("secret"));
    auto* a = NewObject<TFrameParametresMessagerie>(&hote1, nullptr, nullptr, nullptr, Parametres(mdp), true);
    a->resize(560, 500);
    TitreGalerie(C, 10, 8, QStringLiteral("Paramètres SMTP : identifiant et mot de passe (GMail)"));
    PoserFiche(C, *a, 10, 28, true);
    TypeConfigSmtp oauth = ConfigOAuthEssai(QStringLiteral("https://login.ecole.exemple/token"), 0);
    oauth.PortTcpServeur = 465;
    oauth.TLSImplicite = true;
    oauth.TimeOut = 45000;
    // The last argument, false, hides the choice of old TLS versions, so this frame differs from
    // the first in that as well as in its authentication.
    auto* b = NewObject<TFrameParametresMessagerie>(&hote2, nullptr, nullptr, nullptr, Parametres(oauth), false);
    b->resize(560, 500);
    TitreGalerie(C, 590, 8, QStringLiteral("OAuth 2, TLS dès la connexion, sans anciennes versions"));
    PoserFiche(C, *b, 590, 28, true);

    const RefPtr<TServiceProfilsEssai> service(NewObject<TServiceProfilsEssai>());
    service->Profils = {ProfilEssai(QStringLiteral("P1"), QStringLiteral("Secrétariat"), QStringLiteral("smtp.lycee.exemple")),
                        ProfilEssai(QStringLiteral("P2"), QStringLiteral("Vie scolaire"), QStringLiteral("smtp.vs.exemple"))};
    // Declared after the service it is given, so the dialog is destroyed first.
    std::unique_ptr<TFicheConfigurationSmtp> d(CreerFiche<TFicheConfigurationSmtp>(
        nullptr, nullptr, nullptr, nullptr, service.Get(), Parametres(mdp), true));
    TitreGalerie(C, 1170, 8, QStringLiteral("Paramètres du serveur SMTP, avec les profils du serveur"));
    PoserFiche(C, *d, 1170, 28, true);
}

// Builds the content of the incorrect-addresses list: for each entry a number counted from 1, the
// address, then the server's answer. No entry count is written in front. The order of the three
// writes is the format, so it must match what ChargerAdresses reads.
QByteArray FichierAdresses()
{
    TMemoryStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    const std::pair<const char*, const char*> adresses[] = {
        {"parent.eleve@exemple.fr", "550 5.1.1 Adresse inconnue"},
        {"prof.absent@lycee.exemple", "552 5.2.2 Boîte aux lettres pleine"},
        {"ancien@college.exemple", "550 5.7.1 Relais refusé"}};
    int32_t n = 0;
    for (const auto& [adresse, message] : adresses) {
        f.EcrireInteger(++n);
        f.EcrireString(QString::fromUtf8(adresse));
        f.EcrireString(QString::fromUtf8(message));
    }
    // The records are wrapped by the same test support that supplies the reader used on the page,
    // so both ends have to change together.
    return FluxSecuriseEssai::Fabrique().V2(flux.Bytes(), true);
}

// Fills the page in two parts: the profiles screen twice on the left, one above the other, and the
// address screens on the right. Positions are fixed numbers, so a screen that grows can cover its
// neighbour.
void PageProfils(TCanvas& C)
{
    const RefPtr<TServiceProfilsEssai> service(NewObject<TServiceProfilsEssai>());
    service->Profils = {ProfilEssai(QStringLiteral("P1"), QStringLiteral("Secrétariat"), QStringLiteral("smtp.lycee.exemple")),
                        ProfilEssai(QStringLiteral("P2"), QStringLiteral("Vie scolaire"), QStringLiteral("smtp.vs.exemple")),
                        ProfilEssai(QStringLiteral("P3"), QStringLiteral("Accueil"), QStringLiteral("smtp.accueil.exemple"))};
    std::unique_ptr<TFicheGestionProfilsMessagerie> p(
        CreerFiche<TFicheGestionProfilsMessagerie>(nullptr, nullptr, nullptr, nullptr, true, nullptr));
    p->ChargerProfils(service->RecupererListe());
    p->SetModifiable(true);
    // The list has to be loaded before a profile in it can be selected. The second screen below
    // skips this step to show the state with none chosen.
    p->SelectionnerProfil(1);
    TitreGalerie(C, 10, 8, QStringLiteral("Gestion des profils d'envoi d'e-mails : un profil choisi"));
    PoserFiche(C, *p, 10, 28, true);

    std::unique_ptr<TFicheGestionProfilsMessagerie> vide(
        CreerFiche<TFicheGestionProfilsMessagerie>(nullptr, nullptr, nullptr, nullptr, true, nullptr));
    vide->ChargerProfils(service->RecupererListe());
    vide->SetModifiable(false);
    TitreGalerie(C, 10, 570, QStringLiteral("En lecture seule, aucun profil choisi"));
    PoserFiche(C, *vide, 10, 590, true);

    // the address edits: well formed, one malformed, a list with a malformed one, empty
    QWidget adresses;
    auto* colonne = new QVBoxLayout(&adresses);
    // The second text has no @, and the third joins a complete address to one that stops before
    // its domain, so a single bad entry in a list can be seen. The empty text shows the field with
    // nothing to judge.
    for (const char* texte : {"secretariat@lycee.exemple", "secretariat.lycee.exemple", "a@lycee.exemple;b@", ""}) {
        auto* edit = new TVWEdit(&adresses);
        edit->setFixedWidth(300);
        TUtilitaireAdresseEmail::EditerDesAdresses(QString::fromUtf8(texte), edit);
        colonne->addWidget(edit);
    }
    TitreGalerie(C, 900, 8, QStringLiteral("Adresses : correcte, mal formée, liste, vide"));
    PoserFiche(C, adresses, 900, 28, true);
    QWidget hote;
    auto* saisie = NewObject<TFrameSaisieAdresseEMail>(&hote);
    saisie->resize(320, 90);
    // This address is well formed but still appears in the malformed colour: SetAdresse applies it
    // to any non-empty text without examining it.
    saisie->SetAdresse(QStringLiteral("test@lycee.exemple"));
    TitreGalerie(C, 1250, 8, QStringLiteral("Tester l'envoi d'e-mails"));
    PoserFiche(C, *saisie, 1250, 28, true);

    std::unique_ptr<TFicheAdressesIncorrectes> incorrectes(CreerFiche<TFicheAdressesIncorrectes>(nullptr));
    // Kept in a variable because ChargerAdresses gets a bare pointer, which must stay valid for
    // the whole call.
    const auto lecteur = FluxSecuriseEssai::Lecteur(1);
    incorrectes->ChargerAdresses(FichierAdresses(), lecteur.get());
    incorrectes->resize(620, 260);
    TitreGalerie(C, 900, 200, QStringLiteral("Liste des adresses e-mails incorrectes"));
    PoserFiche(C, *incorrectes, 900, 220, true);
}

void PageParametresPoste(TCanvas& C)
{
    // Builds one form and hands its ownership to the caller. The height is adjusted after the
    // parameters are displayed, so that it is worked out on the filled form.
    auto fiche = [](const TypeParametresSmtp& AParametres) {
        std::unique_ptr<TFicheParametresInternet> f(CreerFiche<TFicheParametresInternet>(
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, false, true));
        f->AfficherParametres(AParametres);
        f->AjusterHauteur();
        return f;
    };
    TypeParametresSmtp vide = ParametresSmtpParDefaut();
    auto a = fiche(vide);
    TitreGalerie(C, 10, 8, QStringLiteral("Ce poste : paramètres vides"));
    PoserFiche(C, *a, 10, 28, true);
    TypeConfigSmtp config = ProfilEssai(QString(), QString(), QStringLiteral("smtp.lycee.exemple")).ConfigSmtp;
    config.PortTcpServeur = 587;
    config.AvecAuthentification = false;
    TypeParametresSmtp rempli = Parametres(config);
    // Writing to element 0 relies on the test accounts holding at least one sender.
    rempli.ComptesExpediteur.InfoExpediteurs[0].ConserverUneCopie = true;
    rempli.ComptesExpediteur.InfoExpediteurs[0].AdresseDesCopies = QStringLiteral("archives@lycee.exemple");
    // The domain has no dot, which gives the reply address its malformed state. The copies address
    // above is complete, so the two can be compared.
    rempli.ComptesExpediteur.InfoExpediteurs[0].AdresseReponse = QStringLiteral("ne-pas-repondre@lycee");
    auto b = fiche(rempli);
    TitreGalerie(C, 620, 8, QStringLiteral("Serveur défini, copie conservée, réponse mal formée"));
    PoserFiche(C, *b, 620, 28, true);
}

void PageEnvoiServeur(TCanvas& C)
{
    // Makes a fresh service for each state. Server, port, sender name, allowed domains and archive
    // folder are the same for all, so the differences between the columns come from the three
    // arguments and the flags.
    auto service = [](bool AApiPossible, bool AApi, const char* AAdresse) {
        RefPtr<TServiceConfigSmtpEssai> s(NewObject<TServiceConfigSmtpEssai>());
        s->Config = ParametresSmtpParDefaut().ConfigSmtp;
        s->Config.NomServeur = QStringLiteral("smtp.lycee.exemple");
        s->Config.PortTcpServeur = 587;
        s->Infos.EnvoiMailParApiPossible = AApiPossible;
        s->Infos.EnvoiMailParApi = AApi;
        s->Infos.NomExpediteurServeur = QStringLiteral("Lycée Condorcet");
        s->Infos.AdresseExpediteurServeurSmtp = QString::fromUtf8(AAdresse);
        s->Infos.ListeDomainesAutorises = QStringLiteral("academie.exemple");
        s->Archives = QStringLiteral("D:\\Archives\\E-mails");
        return s;
    };
    const struct
    {
        const char* titre;
        bool apiPossible, api;
        const char* adresse;
        uint32_t flags;
    } etats[] = {
        {"Service de l'hébergement choisi", true, true, "", 3},
        {"Propre serveur SMTP, adresse du domaine, archives", false, false, "envoi@lycee.exemple", 7},
        {"Adresse hors des domaines autorisés", true, false, "envoi@gmail.com", 3},
    };
    // Each frame is 600 wide and the step is 620, so the columns start at 10, 630 and 1250. The
    // last one ends at 1850, leaving 20 before the page's edge at 1870.
    int32_t x = 10;
    for (const auto& e : etats) {
        const RefPtr<TServiceConfigSmtpEssai> s = service(e.apiPossible, e.api, e.adresse);
        // The host, and the frame it owns, last for one turn of the loop only, so PoserFiche has
        // to finish drawing before it returns.
        QWidget hote;
        auto* f = new TFrameConfigurationEnvoiEmailServeur(&hote, s->Info.Get(), nullptr, nullptr, s.Get(), e.flags);
        f->resize(600, 600);
        TitreGalerie(C, x, 8, QString::fromUtf8(e.titre));
        PoserFiche(C, *f, x, 28, true);
        x += 620;
    }
}

} // namespace

TEST(GalerieEcransMail, WritesTheServersSendingSettings)
{
    EcrirePageGalerie(QStringLiteral("galerie_envoi_serveur"), {1870, 650}, PageEnvoiServeur, 20);
}

TEST(GalerieEcransMail, WritesTheWorkstationSettingsForm)
{
    EcrirePageGalerie(QStringLiteral("galerie_parametres_poste"), {1250, 520}, PageParametresPoste, 20);
}

TEST(GalerieEcransMail, WritesTheSmtpSettingsScreens)
{
    // With the dialog starting at 1170, a width of 1850 leaves it 680.
    EcrirePageGalerie(QStringLiteral("galerie_parametres_smtp"), {1850, 620}, PageParametres, 20);
}

TEST(GalerieEcransMail, WritesTheProfilesAddressesAndIncorrectAddresses)
{
    // The height is set by the lower profiles screen, which starts at 590 and so has 560 left.
    EcrirePageGalerie(QStringLiteral("galerie_profils_messagerie"), {1600, 1150}, PageProfils, 20);
}
