// A user's new PIN: the letter and the window's text with user-typed names, the reset's refusals
// and its call on the base's service, the window's channels, the PDF's name and the copy.
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"
#include "CommunProduits/Affichage/html/HtmlContent.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/DoubleAuthentificationEssai_testsupport.h"
#include "console/users/EchangeMessagePIN.h"
#include "printing/CibleRapportPDF.h"
#include "printing/CibleRapport.h"
#include "servers/ServeursEssai_testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a recipient that accepts both channels and has a well-formed address, so a case that
// wants mail refused changes just one thing. The arguments follow the order of the name line
// (title, first name, last name), whereas the struct declares Nom before Prenom; swapping two of
// them compiles silently.
typeInfoDestinataireEchange Destinataire(const QString& ACivilite, const QString& APrenom, const QString& ANom,
                                         const QString& AAdresse = QStringLiteral("anne.martin@ecole.essai"))
{
    typeInfoDestinataireEchange d;
    d.Genre = TypeEmailDestinataire::ED_Utilisateur;
    d.Civilite = ACivilite;
    d.Prenom = APrenom;
    d.Nom = ANom;
    d.AdresseMail = AAdresse;
    d.AccepteMail = d.AccepteSMS = true;
    return d;
}

// An exchange whose channels the test chooses.
class TEchangeEssai : public TAvecInterfaces<TObjetInterfacable, IGestionEchangeMessage>
{
    // Stands in for TGestionEchangeMessagePIN so that the window and the PDF job can be tried
    // without a store or application information. The mail answer is the constructor's flag, and D
    // stays public so a test can reuse the same recipient when it builds the letter.
    VW_CLASS(TEchangeEssai, TObjetInterfacable)
public:
    TEchangeEssai(typeInfoDestinataireEchange AD, bool AMail) : inherited(true), D(std::move(AD)), Mail(AMail) {}
    RefPtr<IInformationApplication> GetInformationApplication() override { return {}; }
    typeInfoDestinataireEchange GetDestinataire() override { return D; }
    TypeParametresSmtp GetParametresSmtp() override { return {}; }
    bool PeutEnvoyerEmail() override { return Mail; }
    // Answers yes although the PIN window has no SMS, so a hidden SMS button in these tests cannot
    // be put down to this answer.
    bool PeutEnvoyerSMS() override { return true; }
    QString GetNomDocument() override { return QStringLiteral("PIN"); }
    typeInfoDestinataireEchange D;
    bool Mail;
};

} // namespace

TEST(EchangeMessagePIN, TheLetterAndTheWindowTextEscapeWhatTheUserTyped)
{
    // The last name carries a double quote and a CR LF. In the letter the quote stays, since it
    // stands in element text, and the line break becomes "<br>" followed by the same CR LF. The
    // product's name goes through the same escaping: "Planning & Co" gives "Planning &amp; Co".
    const QString lettre = TMessagePIN::Lettre(QStringLiteral("482913"), Destinataire(QStringLiteral("M."), QStringLiteral("Jean & <Paul>"),
                                                                                     QStringLiteral("Du\"pont\r\nX")),
                                               QStringLiteral("Planning & Co"));
    EXPECT_EQ(lettre,
              QStringLiteral("<p>M. Jean &amp; &lt;Paul&gt; Du\"pont<br>\r\nX,</p><p><br/>Votre établissement a réinitialisé le code PIN requis "
                             "lors des connexions à Planning &amp; Co depuis un appareil non enregistré.</p><p>Votre nouveau code PIN est "
                             "<strong>482913</strong>.</p><p>Veuillez modifier ce code PIN au plus tôt afin de renseigner une valeur "
                             "seulement connue par vous.</p><p><br/>Cordialement,<br/>&nbsp;&nbsp;Votre administrateur.</p>"));

    // a PIN is the server's answer: markup in it stays text in the letter
    const QString avecBalises = TMessagePIN::Lettre(QStringLiteral("12\"><b>34"), Destinataire(QString(), QStringLiteral("A"), QStringLiteral("B")), {});
    // Only the angle brackets change here: 12"><b>34 comes out as 12"&gt;&lt;b&gt;34 between the
    // letter's own strong tags. The check below confirms that no real b element was opened.
    EXPECT_TRUE(avecBalises.contains(QStringLiteral("<strong>12\"&gt;&lt;b&gt;34</strong>"))) << avecBalises.toStdString();
    EXPECT_FALSE(avecBalises.contains(QStringLiteral("<b>")));

    // the PIN goes into an attribute: a quote in it cannot end the attribute
    const QString affichage = TMessagePIN::Affichage(QStringLiteral("12\"><b>34"));
    EXPECT_TRUE(affichage.contains(QStringLiteral("value=\"12&quot;&gt;&lt;b&gt;34\""))) << affichage.toStdString();
    EXPECT_FALSE(affichage.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(affichage.startsWith(QStringLiteral("<div style=\"font-weight: bold;\">Le code PIN a bien été réinitialisé</div>")));
    EXPECT_TRUE(affichage.contains(QStringLiteral("<input type=\"button\" name=\"BtnCopie\" value=\"Copier\"")));
    // Unlike the letter, the window's text keeps no CR LF after the tag: a"b, CR LF, c becomes
    // a&quot;b<br />c on one line.
    EXPECT_EQ(TMessagePIN::EchapperAffichage(QStringLiteral("a\"b\r\nc"), true), QStringLiteral("a&quot;b<br />c"));

    // no blank at either end of the name line, one between the parts
    const struct
    {
        // Each row leaves out or pads a part. An absent part takes its separator with it, so "Mme"
        // and "Martin" are joined by one blank, and three empty parts give an empty line. Blanks
        // typed around a part are dropped: " Mme ", " Anne" and "Martin " give "Mme Anne Martin".
        const char *civilite, *prenom, *nom, *attendu;
    } noms[] = {{"", "Anne", "Martin", "Anne Martin"}, {"Mme", "", "Martin", "Mme Martin"}, {"Mme", "Anne", "", "Mme Anne"},
                {"", "", "", ""}, {" Mme ", " Anne", "Martin ", "Mme Anne Martin"}};
    for (const auto& n : noms)
        EXPECT_EQ(TMessagePIN::LigneNom(Destinataire(QString::fromUtf8(n.civilite), QString::fromUtf8(n.prenom), QString::fromUtf8(n.nom))),
                  QString::fromUtf8(n.attendu))
            << n.attendu;
}

namespace {

// Runs the real TReinitialisationCodePIN against a fake base and service, with its dialogs
// replaced by lambdas that record what they receive. The lambdas capture this, so a bench must
// stay where it was built: a copied or moved one would leave them writing to the old object.
struct TBancPIN
{
    // Must stay the first member: the service and the base management below are built from it, and
    // members are initialised in declaration order. Being destroyed last, it also outlives them.
    TBaseUTIAvecServicesFactices B;
    RefPtr<TServiceDoubleAuthentificationEssai> Service{
        NewObject<TServiceDoubleAuthentificationEssai>(B.Interlocuteur->GetListeProxies(), &B.Journal, B.Base.get())};
    RefPtr<TGestionBaseUtilisateursEssai> Gestion{NewObject<TGestionBaseUtilisateursEssai>(B.Base.get())};
    RefPtr<IInformationApplication> Information{NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur,
        TypePaysDistribution::FRANCE, uint8_t(0))};
    RefPtr<TReinitialisationCodePIN> Pin{NewObject<TReinitialisationCodePIN>()};
    bool Super = true;
    std::optional<bool> Reponse;   // the question's answer; unset: not asked
    bool CaseDecochee = false;
    QStringList Informations;
    int Questions = 0;
    QString PinAffiche;
    typeInfoDestinataireEchange Affiche;

    TBancPIN()
    {
        // Super is read when the reset asks, not when the bench is built, so a test can change the
        // operator's rights between two calls.
        Pin->EstSuperAdministrateur = [this](IGestionBaseUtilisateurs*) { return Super; };
        Pin->Informer = [this](const QString& T) { Informations << T; };
        Pin->Confirmer = [this](bool& AEffacer) {
            ++Questions;
            EXPECT_TRUE(AEffacer) << "checked by default";
            // The reference is both input and output: it arrives checked, and what is left in it
            // tells the reset whether to erase or keep the sources.
            if (CaseDecochee) AEffacer = false;
            // An unset answer counts as No, so a question nobody expected ends in a refusal, and
            // Questions still shows that it was asked.
            return Reponse.value_or(false);
        };
        // Keeps what the window would have been given, without opening it. Each call overwrites
        // the last, so after two resets the PIN of the second is the one held.
        Pin->Afficher = [this](const QString& P, const typeInfoDestinataireEchange& D, IInformationApplication*) {
            PinAffiche = P;
            Affiche = D;
        };
    }
    // Creates the account, then fills in its identity and its double authentication mode. The
    // edits are made on the local u and reach the base through ModifierAvecControle, so a field
    // set after that call would have no effect on the reset.
    uint32_t Utilisateur(const QString& ALogin, TypeModeGestionDoubleAuthentification AMode)
    {
        const uint32_t n = B.Utilisateur(ALogin);
        TypeUtilisateur u = B->XiUtilisateur()->GetArticle(n);
        u.Civilite = QStringLiteral("Mme");
        u.Prenom = ALogin == QLatin1String("anne") ? QStringLiteral("Anne") : ALogin;
        u.Nom = QStringLiteral("Martin");
        // The address is stored enciphered, as the base expects it. The reset has to decipher it
        // before handing the recipient to the window, which the check on Affiche.AdresseMail
        // confirms.
        u.Email = B->XiUtilisateur()->ChiffrerChaineSensible(QStringLiteral("anne.martin@ecole.essai"));
        u.GestionDoubleAuthentification.Mode = AMode;
        B->XiUtilisateur()->ModifierAvecControle(n, u);
        return n;
    }
    bool Reinitialiser(uint32_t AUtilisateur) { return Pin->ReinitialiserCodePIN(Gestion.Get(), Information.Get(), AUtilisateur); }
};

} // namespace

TEST(EchangeMessagePIN, TheResetRefusesBeforeAnyCallAndHandsTheNewPinToTheWindow)
{
    using M = TypeModeGestionDoubleAuthentification;
    {
        TBancPIN b;
        const uint32_t n = b.Utilisateur(QStringLiteral("anne"), M::MGDA_NotificationSeulement);
        EXPECT_FALSE(b.Reinitialiser(n));
        EXPECT_EQ(b.Informations, QStringList{QStringLiteral(
                                      "La réinitialisation du code PIN est impossible car cet utilisateur n'a pas choisi la stratégie de "
                                      "saisie d'un code PIN.")});
        // The mode is checked before the operator is questioned: a user without PIN entry gives an
        // information and no confirmation.
        EXPECT_EQ(b.Questions, 0);
        b.Super = false;
        b.Informations.clear();
        // bruno has the PIN entry mode, so this refusal comes from the operator's rights and not
        // from the user's strategy. Informations was cleared first so that the list holds this
        // message alone.
        EXPECT_FALSE(b.Reinitialiser(b.Utilisateur(QStringLiteral("bruno"), M::MGDA_SaisieCodePIN)));
        EXPECT_EQ(b.Informations, QStringList{QStringLiteral("Seul un superadministrateur peut réinitialiser un code PIN")});
        EXPECT_FALSE(b.Reinitialiser(999999)) << "unknown user";
        // The journal lists the calls that reached the service. It is still empty after the three
        // refusals above, so none of them touched a PIN.
        EXPECT_TRUE(b.B.Journal.Appels.isEmpty()) << b.B.Journal.Appels.join(u',').toStdString();
    }
    {
        TBancPIN b;
        const uint32_t n = b.Utilisateur(QStringLiteral("anne"), M::MGDA_SaisieCodePIN);
        b.Reponse = false;
        EXPECT_FALSE(b.Reinitialiser(n)) << "No";
        EXPECT_EQ(b.Questions, 1);
        EXPECT_TRUE(b.B.Journal.Appels.isEmpty());
        b.Reponse = true;
        b.CaseDecochee = true;
        EXPECT_TRUE(b.Reinitialiser(n));
        b.CaseDecochee = false;
        EXPECT_TRUE(b.Reinitialiser(n));
        // The journal keeps calls in order: the first accepted reset had the box unchecked and
        // reads "garder", the second left it checked and reads "effacer". The earlier No added no
        // entry.
        EXPECT_EQ(b.B.Journal.Appels, (QStringList{QStringLiteral("ReInitialiserCodePIN anne garder"),
                                                   QStringLiteral("ReInitialiserCodePIN anne effacer")}));
        EXPECT_EQ(b.PinAffiche, b.Service->DernierCode);
        EXPECT_EQ(b.PinAffiche.size(), 6);
        EXPECT_EQ(b.Affiche.AdresseMail, QStringLiteral("anne.martin@ecole.essai")) << "deciphered";
        EXPECT_EQ(b.Affiche.Genre, TypeEmailDestinataire::ED_Utilisateur);
        EXPECT_EQ(TMessagePIN::LigneNom(b.Affiche), QStringLiteral("Mme Anne Martin"));
    }
    {
        // the server's refusal is shown; no window
        TBancPIN b;
        const uint32_t n = b.Utilisateur(QStringLiteral("anne"), M::MGDA_SaisieCodePIN);
        b.Reponse = true;
        b.B.Journal.Echec = true;
        EXPECT_FALSE(b.Reinitialiser(n));
        // The service's own message is passed on unchanged, and the empty PIN below shows that the
        // window received nothing.
        EXPECT_EQ(b.Informations, QStringList{QStringLiteral("refusé")});
        EXPECT_TRUE(b.PinAffiche.isEmpty());
    }
}

TEST(EchangeMessagePIN, TheWindowShowsOnlyTheUsableChannels)
{
    const std::array<QString, 4> textes{QStringLiteral("sms"), QStringLiteral("<p>lettre</p>"), QStringLiteral("<p>lettre</p>"),
                                        QStringLiteral("482913")};
    const struct
    {
        // Mail needs complete settings, a usable address and the recipient's consent together. The
        // first row meets all three and each other row breaks one. "anne@" is not empty, so it
        // shows that the form of the address is examined, not just its presence.
        const char* cas;
        bool peutMail;
        const char* adresse;
        bool accepte;
        bool mail;
    } cas[] = {{"complete settings, good address", true, "anne@ecole.essai", true, true},
               {"incomplete settings", false, "anne@ecole.essai", true, false},
               {"no address", true, "", true, false},
               {"malformed address", true, "anne@", true, false},
               {"refuses mail", true, "anne@ecole.essai", false, false}};
    for (const auto& k : cas) {
        typeInfoDestinataireEchange d = Destinataire({}, QStringLiteral("Anne"), QStringLiteral("Martin"), QString::fromUtf8(k.adresse));
        d.AccepteMail = k.accepte;
        const RefPtr<TEchangeEssai> echange(NewObject<TEchangeEssai>(d, k.peutMail));
        std::array<QString, 4> t = textes;
        t[0].clear();   // as the PIN window: no SMS text
        // The frame has no owner widget, so no Qt parent would delete it; the pointer with its
        // deleter does so at the end of each pass.
        std::unique_ptr<TFrameEchangeMessage, FreeObjectDeleter> f(
            NewObject<TFrameEchangeMessage>(nullptr, QStringLiteral("Titre"), TMessagePIN::Affichage(QStringLiteral("482913")),
                                            echange.Get(), t));
        // isHidden is used because the frame is never shown: isVisible would be false for every
        // button, whereas isHidden tells only whether the button itself was hidden.
        EXPECT_EQ(!f->BtnMail->isHidden(), k.mail) << k.cas;
        EXPECT_TRUE(f->BtnSMS->isHidden()) << k.cas;
        EXPECT_FALSE(f->BtnImprimer->isHidden()) << k.cas;
    }

    // no store, or one without complete settings: no mail
    const RefPtr<TGestionEchangeMessagePIN> sansStockage(
        NewObject<TGestionEchangeMessagePIN>(Destinataire({}, QStringLiteral("A"), QStringLiteral("B")), nullptr, nullptr));
    EXPECT_FALSE(sansStockage->PeutEnvoyerEmail());
    EXPECT_FALSE(sansStockage->PeutEnvoyerSMS());
    EXPECT_EQ(sansStockage->GetNomDocument(), QStringLiteral("PIN"));

    // once per window: the button is off after the first click, whatever the result
    const RefPtr<TEchangeEssai> echange(NewObject<TEchangeEssai>(Destinataire({}, QStringLiteral("Anne"), QStringLiteral("Martin")), true));
    std::unique_ptr<TFrameEchangeMessage, FreeObjectDeleter> f(
        NewObject<TFrameEchangeMessage>(nullptr, QStringLiteral("Titre"), QString(), echange.Get(), textes));
    QStringList titres;
    // The handler is static and holds a reference to the local titres. It is set back to null
    // right after the click, ahead of the ASSERT that may leave the test early; otherwise a later
    // result would write to a dead list.
    TFrameEchangeMessage::AfficherResultatEchange = [&titres](IResultat* R, const QString& T) {
        titres << T + QStringLiteral(" : ") + (R ? R->GetMessage() : QString());
    };
    f->BtnMailClick(nullptr);
    EXPECT_FALSE(f->BtnMail->isEnabled());
    TFrameEchangeMessage::AfficherResultatEchange = nullptr;
    ASSERT_EQ(titres.size(), 1);
    EXPECT_TRUE(titres[0].startsWith(QStringLiteral("Envoi d'e-mails : "))) << titres[0].toStdString();
}

TEST(EchangeMessagePIN, ThePdfIsNamedWithoutLeavingItsFolderAndTheCopyIsThePin)
{
    const struct
    {
        // Separators become underscores and no ".." remains: "../../etc" gives "_._etc", and
        // "/Martin" gives "_Martin", hence two underscores in a row after "An ne". A CR LF inside
        // a name shrinks to one blank. An empty part also loses its underscore, as in
        // "PIN_Martin".
        const char *prenom, *nom, *attendu;
    } noms[] = {{"Anne", "Martin", "PIN_Anne_Martin"},
                {"", "Martin", "PIN_Martin"},
                {"Anne", "", "PIN_Anne"},
                {"../../etc", "pass\\wd", "PIN__._etc_pass_wd"},
                {"An\r\nne", "/Martin", "PIN_An ne__Martin"}};
    for (const auto& n : noms) {
        const RefPtr<TEchangeEssai> e(NewObject<TEchangeEssai>(Destinataire({}, QString::fromUtf8(n.prenom), QString::fromUtf8(n.nom)), false));
        const QString job = TUtilitaireEchangeMessage(e.Get()).NomDuJob();
        EXPECT_EQ(job, QString::fromUtf8(n.attendu));
        EXPECT_FALSE(job.contains(u'/') || job.contains(u'\\') || job.contains(QStringLiteral(".."))) << n.attendu;
    }

    // the letter written as a PDF where the save dialog says, under the job's name
    QTemporaryDir dossier;
    // The resolution and the PDF outputs below are set on the classes, not on one report. Both are
    // put back before the checks, because the output lambdas refer to locals of this test.
    TCibleRapportImage::DefinirResolutionEcran({96, 96});
    TSortiesFichierPDF s;
    QString propose;
    QStringList dossiersProposes;
    QStringList ouverts;
    // Plays the save dialog: it notes the proposed name and folder first, then replaces the folder
    // with the temporary one and the name with a full path in it. The proposed name has no
    // extension, while the file found at the end is a .pdf.
    s.EnregistrerSous = [&](QString& ARep, QString& ANom, bool, const QString&, const QString&) {
        propose = ANom;
        dossiersProposes << ARep;
        ARep = dossier.path();
        ANom = QDir(dossier.path()).filePath(ANom);
        return true;
    };
    s.OuvrirFichier = [&](const QString& F) { ouverts << F; };
    TCibleRapportPDF::DefinirSorties(s);
    const RefPtr<TEchangeEssai> e(NewObject<TEchangeEssai>(Destinataire({}, QStringLiteral("Anne"), QStringLiteral("Martin")), false));
    TUtilitaireEchangeMessage u(e.Get());
    const RefPtr<IResultat> r = u.ImprimerMessage(TMessagePIN::Lettre(QStringLiteral("482913"), e->D, QStringLiteral("Console")));
    // the next letter's dialog opens where this one went
    QFile::remove(QDir(dossier.path()).filePath(QStringLiteral("PIN_Anne_Martin.pdf")));
    // The first file was removed just before, so the one found in the folder below can only come
    // from this second printing.
    u.ImprimerMessage(TMessagePIN::Lettre(QStringLiteral("482913"), e->D, QStringLiteral("Console")));
    ouverts.removeLast();
    TCibleRapportPDF::DefinirSorties({});
    TCibleRapportImage::DefinirResolutionEcran({});
    EXPECT_FALSE(r) << (r ? r->GetMessage().toStdString() : std::string());
    EXPECT_EQ(propose, QStringLiteral("PIN_Anne_Martin"));
    // the first dialog in a folder of the user's (it opened on the disk's root), the next where the letter went
    ASSERT_EQ(dossiersProposes.size(), 2);
    EXPECT_TRUE(QFileInfo(dossiersProposes[0]).isDir()) << dossiersProposes[0].toStdString();
    EXPECT_NE(QDir::cleanPath(dossiersProposes[0]), QStringLiteral("/"));
    EXPECT_EQ(QDir::cleanPath(dossiersProposes[1]), QDir::cleanPath(dossier.path()));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("PIN_Anne_Martin.pdf")});
    EXPECT_EQ(ouverts, QStringList{QDir(dossier.path()).filePath(QStringLiteral("PIN_Anne_Martin.pdf"))}) << "opened once written";

    // the copy button puts the PIN alone on the clipboard
    std::unique_ptr<TFrameEchangeMessage, FreeObjectDeleter> f(NewObject<TFrameEchangeMessage>(
        nullptr, QStringLiteral("Titre"), TMessagePIN::Affichage(QStringLiteral("482913")), e.Get(),
        std::array<QString, 4>{QString(), QString(), QString(), QStringLiteral("482913")}));
    QApplication::clipboard()->setText(QStringLiteral("avant"));
    // This element is not the copy button, so the handler must leave the clipboard on "avant", the
    // text put there to make an unwanted copy visible.
    THtmlInLine autre;
    f->HTMLViewerMessageButtonClick(f->HTMLViewerMessage, &autre);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("avant")) << "another element copies nothing";
    THtmlInLine* copie = nullptr;
    // Looks for the button in the parsed document by the name that Affichage gives its input,
    // BtnCopie. This ties the two together: renaming it in the HTML alone would leave copie null
    // and stop the test at the ASSERT.
    for (THtmlContent* n : f->HTMLViewerMessage->Document().FlatChildNodes())
        if (auto* i = dynamic_cast<THtmlInLine*>(n); i && i->Name() == QLatin1String("BtnCopie")) copie = i;
    ASSERT_NE(copie, nullptr);
    f->HTMLViewerMessageButtonClick(f->HTMLViewerMessage, copie);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("482913"));
}

// The window moves when its own face is dragged, never on a press on one of its buttons: the mail
// button, off once the mail went, passed its press up to the window, which started a move that
// the next click (on the PDF button) only ended.
TEST(EchangeMessagePIN, APressOnAButtonNeverMovesTheWindow)
{
    // Static so that the lambda below can count without capturing anything. It is zeroed
    // separately because a static is initialised once, even when the test is run several times in
    // one process.
    static int deplacements = 0;
    deplacements = 0;
    // Replaces the function that starts a window move by a counter and keeps the former one, which
    // the last line puts back for other tests.
    const auto ancien = TVWCustomForm::DefinirDemarreurDeplacement([](QWidget*) {
        ++deplacements;
        return true;
    });
    const RefPtr<TEchangeEssai> echange(NewObject<TEchangeEssai>(Destinataire({}, QStringLiteral("Anne"), QStringLiteral("Martin")), true));
    auto* f = NewObject<TFrameEchangeMessage>(nullptr, QStringLiteral("Titre"), TMessagePIN::Affichage(QStringLiteral("482913")),
                                              echange.Get(),
                                              std::array<QString, 4>{QString(), QStringLiteral("<p>lettre</p>"),
                                                                     QStringLiteral("<p>lettre</p>"), QStringLiteral("482913")});
    // The box is declared before the pointer that owns the frame: locals are destroyed in reverse
    // order, so the frame goes first.
    std::unique_ptr<TVWInformation> boite(new TVWInformation(nullptr, f));
    // freed before the box, as the PIN window's own frame is
    const std::unique_ptr<TFrameEchangeMessage, FreeObjectDeleter> garde(f);
    boite->show();
    ASSERT_TRUE(f->isVisible());
    ASSERT_FALSE(f->BtnMail->isHidden());
    const auto presser = [](QWidget* W) {
        QTest::mousePress(W, Qt::LeftButton, {}, W->rect().center());
        QTest::mouseRelease(W, Qt::LeftButton, {}, W->rect().center());
    };
    f->BtnMail->setEnabled(false);   // as after the sending
    presser(f->BtnMail);
    EXPECT_EQ(deplacements, 0) << "a press on the button that is off";
    // the PDF button's press is its own (its click is not run: no PDF target here)
    QTest::mousePress(f->BtnImprimer, Qt::LeftButton, {}, f->BtnImprimer->rect().center());
    EXPECT_EQ(deplacements, 0) << "a press on the PDF button";
    // Released outside the button's rectangle, so Qt emits no click and no printing starts.
    QTest::mouseRelease(f->BtnImprimer, Qt::LeftButton, {}, QPoint(-5, -5));
    // the window's own face still moves it
    presser(boite.get());
    // The count is cumulative, so 1 means that this press started a move and that the presses on
    // the two buttons started none. It also shows that the counter works, without which the zeros
    // above would prove nothing.
    EXPECT_EQ(deplacements, 1);
    TVWCustomForm::DefinirDemarreurDeplacement(ancien);
}
