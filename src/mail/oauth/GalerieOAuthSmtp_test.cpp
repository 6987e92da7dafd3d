// The gallery page of the SMTP accounts' OAuth dialogs, light and dark, written as PNG: the
// browser authorisation wait of the code grant, the device grant's with its code and an error
// shown, and the OAuth configuration on the predefined application and on the administrator's own.
#include "mail/oauth/FicheConfigOAuthSmtp.h"
#include "mail/oauth/FicheLancementAuthNavigateur.h"
#include "mail/oauth/OptionsOAuthSmtp.h"
#include "mail/parametres/ParametresSmtpEssai_testsupport.h"

#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/graphiques/GaugeInfinie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "core/TempsUtc.h"
#include "testing/PageGalerie.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Widgets without a meta-object of their own: findChildren would take any widget for one.
template <class T>
QList<T*> DescendantsDeType(QObject* AParent)
{
    // The search goes through the whole tree below AParent, not just its direct children, and the
    // cast keeps the objects that really are a T.
    QList<T*> r;
    for (QObject* o : AParent->findChildren<QObject*>())
        if (auto* t = dynamic_cast<T*>(o)) r << t;
    return r;
}

// Fills only what the dialog displays. There is no client or path to pull from, so a page built on
// this must not let a pull run.
TypeAttenteAuthNavigateur Attente(bool AAppareil)
{
    TypeAttenteAuthNavigateur a;
    a.Explications = QStringLiteral("L'obtention d'un jeton d'autorisation OAuth nécessite votre authentification auprès de votre "
                                    "service de messagerie.<br/>Par sécurité, cette authentification sera réalisée dans un navigateur "
                                    "externe à l'application.");
    // One hour, so the pull timer cannot fire while the page is drawn.
    a.IntervalleMs = 3600000;
    if (AAppareil) {
        a.CodeUtilisateur = QStringLiteral("WDJB-MJHT");
        a.Adresse = QStringLiteral("https://login.fournisseur.exemple/appareil");
        // Differs from Adresse on purpose: the QR code carries the user code, the address to type
        // does not.
        a.AdresseQRCode = QStringLiteral("https://login.fournisseur.exemple/appareil?user_code=WDJB-MJHT");
    } else {
        a.Adresse = QStringLiteral("https://passerelle.velloria.exemple/?code=7f3a9c2e51b4");
    }
    return a;
}

// With tokens, the test configuration gets a client identifier and an expiry; without them, its
// OAuth part is replaced by a blank one while the server name stays.
TypeParametresSmtp Parametres(const QString& AServeur, bool AAvecJetons)
{
    TypeParametresSmtp p{ComptesEssai(), ConfigOAuthEssai(QStringLiteral("https://login.ecole.exemple/oauth2/token"), 0)};
    p.ConfigSmtp.NomServeur = AServeur;
    TypeConfigOAuthSmtp& o = p.ConfigSmtp.ConfigOAuth;
    if (AAvecJetons) {
        o.IdClient = TypeLoginChiffre::Create(QStringLiteral("3f6b2c1e-application-du-lycee"));
        // A fixed date rather than one computed from the clock, so that the picture does not
        // change from one run to the next.
        o.ExpirationJetonAcces = Iso8601VersMs1601(QStringLiteral("2026-12-31T09:30:00.000Z"));
    } else {
        o = TypeConfigOAuthSmtp{};
        // Has to follow the assignment above, which replaces the whole structure and would undo
        // it.
        o.InitialiserValeursChiffrees();
    }
    return p;
}

// Three columns start at x 10, 470 and 930, each dialog 20 pixels below its title. The third
// column holds two dialogs, the second with its title at y 500.
void PageOAuth(TCanvas& C)
{
    // The dialog refers to this structure instead of copying it, so it is declared first and
    // destroyed last. The same holds for the device grant's below.
    TypeAttenteAuthNavigateur code = Attente(false);
    std::unique_ptr<TFicheLancementAuthNavigateur> a(CreerFiche<TFicheLancementAuthNavigateur>(nullptr, code));
    TitreGalerie(C, 10, 8, QStringLiteral("Code grant : navigateur, QR code et adresse"));
    PoserFiche(C, *a, 10, 28, true);

    TypeAttenteAuthNavigateur appareil = Attente(true);
    std::unique_ptr<TFicheLancementAuthNavigateur> b(CreerFiche<TFicheLancementAuthNavigateur>(nullptr, appareil));
    // Always reports failure: the click below then shows the error message, and no real browser
    // starts while the gallery is written.
    TFicheLancementAuthNavigateur::SetOuvreurNavigateur([](const QUrl&) { return false; });
    b->show();
    // the wait's gauge held where it starts: its moving group would land anywhere on the page
    for (TVWGaugeInfinie* g : DescendantsDeType<TVWGaugeInfinie>(b.get())) g->Horloge = [] { return uint64_t(0); };
    b->btnNavigateurClick();
    // The opener is static, so it is put back as soon as the click is done, before later tests can
    // meet it.
    TFicheLancementAuthNavigateur::SetOuvreurNavigateur({});
    TitreGalerie(C, 470, 8, QStringLiteral("Device grant : le code à saisir, navigateur introuvable"));
    PoserFiche(C, *b, 470, 28, true);

    // The options are global to the program. They are saved here, filled with example values for
    // the two configuration dialogs, and restored at the end for the other tests.
    const TypeOptionsOAuthSmtp options = GOptionsOAuthSmtp;
    GOptionsOAuthSmtp.NomServeurSmtpFournisseur = QStringLiteral("smtp.fournisseur.exemple");
    GOptionsOAuthSmtp.UrlPlateformeIdentite = QStringLiteral("https://login.fournisseur.exemple");
    GOptionsOAuthSmtp.RessourceEnvoiSmtp = QStringLiteral("https://messagerie.fournisseur.exemple");
    GOptionsOAuthSmtp.IdClientVelloria = QStringLiteral("id-produit");
    // The server name equals the NomServeurSmtpFournisseur set above; the next dialog uses another
    // server, with tokens.
    std::unique_ptr<TFicheConfigOAuthSmtp> c(CreerFiche<TFicheConfigOAuthSmtp>(
        nullptr, nullptr, nullptr, nullptr, Parametres(QStringLiteral("smtp.fournisseur.exemple"), false), QString(), true, nullptr));
    TitreGalerie(C, 930, 8, QStringLiteral("Configuration OAuth : application prédéfinie"));
    PoserFiche(C, *c, 930, 28, true);

    std::unique_ptr<TFicheConfigOAuthSmtp> d(CreerFiche<TFicheConfigOAuthSmtp>(
        nullptr, nullptr, nullptr, nullptr, Parametres(QStringLiteral("smtp.ecole.exemple"), true), QString(), true, nullptr));
    TitreGalerie(C, 930, 500, QStringLiteral("Votre application, avec des jetons"));
    PoserFiche(C, *d, 930, 520, true);
    GOptionsOAuthSmtp = options;
}

} // namespace

TEST(GalerieOAuthSmtp, WritesTheAuthorisationWaitAndTheOAuthConfiguration)
{
    // The page must be wide enough for the column at x 930 and high enough for the dialog placed
    // at y 520.
    EcrirePageGalerie(QStringLiteral("galerie_oauth_smtp"), {1600, 1000}, PageOAuth, 20);
}
