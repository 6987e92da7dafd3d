/*
 * Checks the sending chain from its parts up to the whole: the choice of a send method, the
 * conversion to SMTP records, the result of a sending, the send protection, then the queue that
 * drives them. The queue tests go through TEnvoi, which wires a manager to a test method, so that
 * what would have been sent can be read in Recus. Refusals are checked from two sides: the message
 * returned, and the mails still in the queue with nothing received by the method. Calls often
 * follow one another on the same object on purpose, since a queue behaves differently once it has
 * accepted its parameters.
 */
#include "application/identite/InformationApplication.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/EnvoiCourriersHtml.h"
#include "mail/EnvoiCourriersHtml_testsupport.h"
#include "mail/ProtectionEnvoi.h"
#include "network/UrlDecomposee.h"
#include "testing/MessageException.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using G = TypeGenreDestinataireEMail;

const QString Interne = QStringLiteral("interne.exemple.org");

// One domain is given with a leading "@" and the other without, so both spellings are exercised.
// The function answers whether the workstation is internal, which is a second ground for
// protection besides the sender's domain.
TypeConfigProtectionEnvoi ConfigInterne(bool APosteInterne = false)
{
    return {{QStringLiteral("@") + Interne, QStringLiteral("autre-interne.fr")}, [APosteInterne] { return APosteInterne; }};
}

TypeNomEtAdresseEMail NA(const char* ANom, const char* AAdresse)
{
    return TypeNomEtAdresseEMail::Create(QString::fromUtf8(ANom), QString::fromUtf8(AAdresse));
}

// Holds a manager with a single builder that accepts, and keeps that builder in reach so that a
// test can inspect the methods it made. Without AProtection the parameters carry no protection,
// and a sending goes straight to the conversion.
struct TEnvoi
{
    RefPtr<TGestionnaireMethodeEnvoiEMail> Gestionnaire;
    RefPtr<TConstructeurEssai> Constructeur;

    explicit TEnvoi(IInstanciateurProtectionEnvoi* AProtection = nullptr)
        : Gestionnaire(NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), AProtection)),
          Constructeur(NewObject<TConstructeurEssai>(true, QStringLiteral("premier")))
    {
        Gestionnaire->AjouterConstructeur(Constructeur.Get());
    }
    TypeParametresEmail Parametres(const QString& AExpediteur = QStringLiteral("vie.scolaire@ecole.fr"))
    {
        return ParametresEmailDe(Gestionnaire.Get(), ParametresEssai(AExpediteur));
    }
    // The method built last, so Parametres() must have been called first: back() on an empty list
    // is undefined. A later call to Parametres() builds another method, and this then returns the
    // new one.
    TMethodeSmtpEssai& Methode() { return *Constructeur->Construites.back(); }
};

// Adds a complete mail with direct recipients. The pointer returned belongs to the queue and is
// dangling once EnvoyerTout has cleared it, so it serves only to finish the mail before the
// sending.
TCourrierHtml* Courrier(TEnvoiCourriersHtml& AEnvoi, std::initializer_list<TypeNomEtAdresseEMail> ADirects, const char* AObjet = "Objet")
{
    TCourrierHtml* c = AEnvoi.AjouterCourrier();
    for (const auto& d : ADirects) c->AjouterDestinataireDeGenre(d, G::gdeDirect);
    c->SetObjet(QString::fromUtf8(AObjet));
    c->SetContenuHtml(QStringLiteral("<html><body>Bonjour</body></html>"));
    return c;
}

// --- the manager, the converter, the method

TEST(GestionnaireMethodeEnvoiEMail, PremierConstructeurQuiAccepte)
{
    RefPtr<TGestionnaireMethodeEnvoiEMail> g(
        NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), nullptr));
    const TypeParametresSmtp p = ParametresEssai(QStringLiteral("a@ecole.fr"));
    // With no builder registered the manager returns null, and the parameters made from it count
    // as incomplete. This has to be checked before the builders are added below.
    EXPECT_FALSE(g->GetMethodeEnvoiEMail(p));
    EXPECT_TRUE(ParametresEmailDe(g.Get(), p).ParametresIncomplets());
    RefPtr<TConstructeurEssai> refuse(NewObject<TConstructeurEssai>(false, QStringLiteral("refuse")));
    RefPtr<TConstructeurEssai> premier(NewObject<TConstructeurEssai>(true, QStringLiteral("premier")));
    RefPtr<TConstructeurEssai> second(NewObject<TConstructeurEssai>(true, QStringLiteral("second")));
    g->AjouterConstructeur(refuse.Get());
    g->AjouterConstructeur(premier.Get());
    g->AjouterConstructeur(second.Get());
    // The builders are tried in the order they were added: the first refuses, the next accepts and
    // the search stops there. That is why the last one, which would accept too, has built nothing.
    const RefPtr<IMethodeEnvoiEMail> m = g->GetMethodeEnvoiEMail(p);
    ASSERT_EQ(premier->Construites.size(), 1u);
    // The cast brings the built object to its interface type, so that two pointers of the same
    // type are compared even if the interface does not lie at the start of the object.
    EXPECT_EQ(m.Get(), static_cast<IMethodeEnvoiEMail*>(premier->Construites.front().Get()));
    EXPECT_TRUE(refuse->Construites.empty());
    EXPECT_TRUE(second->Construites.empty());
    EXPECT_TRUE(g->GetConvertisseurEMail(p));
    // no protection factory: no protection
    EXPECT_FALSE(g->GetProtectionEnvoi(p));
    // The protection is optional: its absence, just checked, does not make the parameters
    // incomplete.
    EXPECT_FALSE(ParametresEmailDe(g.Get(), p).ParametresIncomplets());
}

TEST(ConvertisseurEMail, UneDatePourLeLotEtCourriersVides)
{
    TListeCourriersHtml liste;
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_unique<TCourrierHtml>(QStringLiteral("S") + QString::number(i));
        c->SetIdentifiant(QStringLiteral("id") + QString::number(i));
        c->AjouterDestinataireDeGenre(NA("", "a@x.fr"), G::gdeDirect);
        c->AjouterDestinataireDeGenre(NA("Cache", "b@x.fr"), G::gdeEnCopieCachee);
        c->SetObjet(QStringLiteral("Objet ") + QString::number(i));
        c->SetContenuHtml(QString(20000, u'x'));
        // The middle mail alone has an attachment, so AvecAttachement must be false, true, false
        // below; a flag carried over from one mail to the next would show.
        if (i == 1) c->AjouterPieceJointe("pdf", QStringLiteral("b.pdf"));
        liste.Ajouter(std::move(c));
    }
    RefPtr<IConvertisseurEMail> conv = RefPtr<TInstanciateurConvertisseurStandard>(NewObject<TInstanciateurConvertisseurStandard>())
                                           ->Instancier(ParametresEssai(QStringLiteral("vs@ecole.fr")));
    TypeCourriersSmtp courriers;
    // The sender passed here is empty, so the one expected below comes from the parameters the
    // converter was made with. The last argument is what the queue passes as its copy inhibition;
    // the hidden recipient added by each mail must still be there.
    conv->Convertir(courriers, liste, {}, true);
    ASSERT_EQ(courriers.size(), 3u);
    QStringList dates;
    for (size_t i = 0; i < courriers.size(); ++i) {
        const TypeCourrierSmtp& c = courriers[i];
        EXPECT_EQ(c.Identifiant, QStringLiteral("id") + QString::number(i));
        EXPECT_EQ(c.Expediteur.ToString(), QStringLiteral("\"Vie scolaire\" <vs@ecole.fr>"));
        EXPECT_EQ(c.Objet, QStringLiteral("Objet ") + QString::number(i));
        EXPECT_EQ(c.AvecAttachement, i == 1);
        EXPECT_EQ(c.Destinataires[2].front().Adresse, QStringLiteral("b@x.fr"));
        EXPECT_TRUE(c.ComplErreur.isEmpty());
        EXPECT_TRUE(c.Donnees.contains(QStringLiteral("\r\nFrom: \"Vie scolaire\" <vs@ecole.fr>\r\n")));
        // The capture stops at the CR, which leaves the bare date to be compared with the other
        // mails' and with the one stored in the source mail.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\r\nDate: ([^\r]+)\r\n")).match(c.Donnees);
        ASSERT_TRUE(m.hasMatch());
        dates << m.captured(1);
        // The conversion writes the date back into the source mail, so the mail and its record
        // agree.
        EXPECT_EQ(liste[int32_t(i)]->DateRfc822(), m.captured(1));
        // written once, then emptied
        EXPECT_EQ(liste[int32_t(i)]->NombreSections(), 0);
    }
    // Mails written one after another could fall on either side of a second. Finding the first
    // date three times shows that one date was taken for the whole batch.
    EXPECT_EQ(dates.count(dates.front()), 3);
}

TEST(MethodeSmtp, ResultatEtRappelDeFin)
{
    RefPtr<TMethodeSmtpEssai> m(NewObject<TMethodeSmtpEssai>(ParametresEssai(QStringLiteral("vs@ecole.fr"))));
    // The two failures are of different kinds: one address is refused, which fails a single mail,
    // while the exchange as a whole also reports an error. The result must keep both.
    m->AdressesRefusees = {QStringLiteral("refuse@x.fr")};
    m->ErreurEchange = QStringLiteral("421 occupé");
    RefPtr<TProgressionEssai> progression(NewObject<TProgressionEssai>());
    std::unique_ptr<TCustomTraceur, FreeObjectDeleter> traceur(NewObject<TCustomTraceur>());
    QStringList traces;
    traceur->SetOnTraceChangeEvent([&](TCustomTraceur*, const QString& L) { traces << L.trimmed(); });
    m->SetProgression(progression.Get());
    m->SetTraceur(traceur.get());
    TypeCourrierSmtp bon, mauvais;
    bon.Destinataires[0] = {NA("", "a@x.fr")};
    mauvais.Destinataires[0] = {NA("R", "refuse@x.fr")};
    mauvais.Destinataires[1] = {NA("", "copie@x.fr")};
    mauvais.Destinataires[2] = {NA("", "cache@x.fr")};
    // The complement starts with a space because it is appended to the server's text as it is:
    // "550 refusé" becomes "550 refusé (courrier 2)".
    mauvais.ComplErreur = QStringLiteral(" (courrier 2)");
    RefPtr<TCallbackEMailEssai> rappel(NewObject<TCallbackEMailEssai>());
    const RefPtr<IResultat> r = m->Envoyer({bon, mauvais, bon}, rappel.Get(), true);
    // The callback comes once for the batch of three, not once per mail, and receives the very
    // object that the call returns.
    EXPECT_EQ(rappel->Appels, 1);
    EXPECT_EQ(rappel->Resultat.Get(), r.Get());
    auto* envoi = dynamic_cast<TResultatEnvoiCourriersHtml*>(r.Get());
    ASSERT_NE(envoi, nullptr);
    EXPECT_EQ(envoi->GetNbEnvoyes(), 2);
    EXPECT_EQ(envoi->GetNbEchecs(), 1);
    // The progress stops at 2 for a batch of three: it matches the mails sent, and the refused one
    // does not move it.
    EXPECT_EQ(progression->Valeur, 2);
    // One refused address fails the whole mail, so its three recipients are listed, copies
    // included. The order is that of the text, not of the recipient kinds: the quotation mark
    // sorts before the letters, and "cache" before "copie".
    EXPECT_EQ(envoi->GetDestinatairesEnEchec(),
              (QStringList{QStringLiteral("\"R\" <refuse@x.fr>"), QStringLiteral("cache@x.fr"), QStringLiteral("copie@x.fr")}));
    // the exchange's error, then the mail's with its complement
    ASSERT_EQ(r->GetNbSousResultats(), 2);
    EXPECT_EQ(r->GetSousResultats()[0]->GetMessage(), QStringLiteral("421 occupé"));
    EXPECT_EQ(r->GetSousResultats()[1]->GetMessage(), QStringLiteral("550 refusé (courrier 2)"));
    EXPECT_TRUE(traces.contains(QStringLiteral("550 refusé (courrier 2)")));
    // The tracer gets the lines of the exchange as well as the failures. Lines are trimmed when
    // they are collected, so the comparison does not depend on line ends.
    EXPECT_TRUE(traces.contains(QStringLiteral("220 essai")));
}

// A failure that comes with no text still counts and still names its recipients, but adds no
// sub-result and no trace line. The complement is set to show that it does not make up a message
// by itself.
TEST(MethodeSmtp, EchecSansTexte)
{
    RefPtr<TResultatEnvoiCourriersHtml> resultat(NewObject<TResultatEnvoiCourriersHtml>());
    std::unique_ptr<TCustomTraceur, FreeObjectDeleter> traceur(NewObject<TCustomTraceur>());
    int32_t lignes = 0;
    traceur->SetOnTraceChangeEvent([&](TCustomTraceur*, const QString&) { ++lignes; });
    TypeCourrierSmtp c;
    c.Destinataires[0] = {NA("", "a@x.fr")};
    c.Destinataires[2] = {NA("", "b@x.fr")};
    c.ComplErreur = QStringLiteral(" complément");
    // The callback is built by hand, without a method around it, so that a failure with an empty
    // text can be fed to it directly.
    RefPtr<TCallBackClientSmtpEnvoiCourriersHtml> rappel(
        NewObject<TCallBackClientSmtpEnvoiCourriersHtml>(TypeCourriersSmtp{c}, resultat.Get(), nullptr, traceur.get()));
    rappel->TraiterEchecCourrierEnvoye(QString(), c);
    EXPECT_EQ(resultat->GetNbEchecs(), 1);
    EXPECT_EQ(resultat->GetNbSousResultats(), 0);
    EXPECT_EQ(resultat->GetDestinatairesEnEchec(), (QStringList{QStringLiteral("a@x.fr"), QStringLiteral("b@x.fr")}));
    EXPECT_EQ(lignes, 0);
    // the records go at the first request only
    TypeCourriersSmtp lot;
    rappel->DemanderApprovisionnement(lot);
    EXPECT_EQ(lot.size(), 1u);
    // The batch is emptied by hand, otherwise the record from the first request would hide whether
    // the second one added anything. A second supply would send the same mail twice.
    lot.clear();
    rappel->DemanderApprovisionnement(lot);
    EXPECT_TRUE(lot.empty());
}

// --- the send protection

class TProtectionAConfirmer : public TProtectionEnvoi
{
    VW_CLASS(TProtectionAConfirmer, TProtectionEnvoi)
public:
    using inherited::inherited;
    // Demandes and Appels keep their initial values as long as no confirmation is asked, which
    // lets a test tell "not asked" from "asked and accepted".
    QStringList Demandes;
    int32_t Appels = 0;
    bool Reponse = true;
    // Replaces the question put to the user: it notes the outside recipients it is given and
    // answers with Reponse, so both answers can be tested without a dialog.
    bool Confirmer(const QStringList& A) override
    {
        Demandes = A;
        ++Appels;
        return Reponse;
    }
};

TEST(ProtectionEnvoi, QuandUneProtection)
{
    struct Cas
    {
        const char* Expediteur;
        bool PosteInterne;
        bool Protection;
    };
    // A protection is expected when the sender or the workstation is internal. The domain is
    // matched without regard to case and up to the end of the address, so one that merely
    // continues with another domain is outside. A match must also begin at the "@" or after a dot:
    // "lycee." before the domain is inside, while "pas" stuck to it is not.
    const Cas cas[] = {
        {"vs@ecole.fr", false, false},
        {"vs@ecole.fr", true, true},
        {"vs@interne.exemple.org", false, true},
        {"VS@Interne.Exemple.ORG", false, true},
        {"vs@lycee.interne.exemple.org", false, true},
        {"vs@interne.exemple.org.ailleurs.com", false, false},
        {"vs@pasinterne.exemple.org", false, false},
        {"vs@autre-interne.fr", false, true},
    };
    for (const Cas& k : cas) {
        RefPtr<TInstanciateurProtectionEnvoi> f(NewObject<TInstanciateurProtectionEnvoi>(ConfigInterne(k.PosteInterne)));
        // A null result means that no protection applies. The conversion to bool tests just that,
        // and the address is printed to identify the failing case.
        EXPECT_EQ(bool(f->Instancier(ParametresEssai(QString::fromUtf8(k.Expediteur)))), k.Protection) << k.Expediteur;
    }
    // a deployment that says nothing: never
    RefPtr<TInstanciateurProtectionEnvoi> f(NewObject<TInstanciateurProtectionEnvoi>(TypeConfigProtectionEnvoi{}));
    // With neither domains nor a workstation function the sender is not internal, and the missing
    // function must not be called.
    EXPECT_FALSE(f->Instancier(ParametresEssai(QStringLiteral("vs@interne.exemple.org"))));
}

TEST(ProtectionEnvoi, Destinataires)
{
    struct Cas
    {
        const char* Description;
        std::vector<std::vector<std::pair<TypeNomEtAdresseEMail, G>>> Courriers;
        bool Accepte;
        std::vector<const char*> Externes;   // asked for confirmation, in order
    };
    // The kind of recipient makes no difference: a hidden copy to the outside counts like a direct
    // one. The address decides, not the displayed name, even when that name contains an internal
    // address. In the last case "z" is met first and "x" twice, over two mails, yet the expected
    // list is "x" then "z".
    const std::vector<Cas> cas = {
        {"file vide", {}, true, {}},
        {"tous internes", {{{NA("A", "a@interne.exemple.org"), G::gdeDirect}, {NA("", "b@LYCEE.INTERNE.EXEMPLE.ORG"), G::gdeEnCopie}}},
         true, {}},
        {"un externe parmi des internes",
         {{{NA("", "a@interne.exemple.org"), G::gdeDirect}, {NA("", "x@dehors.com"), G::gdeDirect}}}, false, {"x@dehors.com"}},
        {"copie cachée externe", {{{NA("", "a@interne.exemple.org"), G::gdeDirect}, {NA("", "x@dehors.com"), G::gdeEnCopieCachee}}},
         false, {"x@dehors.com"}},
        {"domaine interne dans le nom affiché", {{{NA("a@interne.exemple.org", "x@dehors.com"), G::gdeDirect}}}, false,
         {"\"a@interne.exemple.org\" <x@dehors.com>"}},
        {"domaine interne suivi d'un autre", {{{NA("", "x@interne.exemple.org.autre.com"), G::gdeDirect}}}, false,
         {"x@interne.exemple.org.autre.com"}},
        {"même externe dans plusieurs courriers",
         {{{NA("", "z@dehors.com"), G::gdeDirect}, {NA("", "x@dehors.com"), G::gdeDirect}},
          {{NA("", "x@dehors.com"), G::gdeEnCopie}},
          {{NA("", "a@interne.exemple.org"), G::gdeDirect}}},
         false, {"x@dehors.com", "z@dehors.com"}},
    };
    for (const Cas& k : cas) {
        TListeCourriersHtml liste;
        for (const auto& courrier : k.Courriers) {
            // The list owns the mail and returns a plain pointer to it, used here to add the
            // recipients.
            TCourrierHtml* c = liste.Ajouter(std::make_unique<TCourrierHtml>(QStringLiteral("S")));
            for (const auto& [d, genre] : courrier) c->AjouterDestinataireDeGenre(d, genre);
        }
        // refusing outright
        RefPtr<TProtectionEnvoi> stricte(NewObject<TProtectionEnvoi>(ConfigInterne(), true));
        stricte->SetCourriers(&liste);
        EXPECT_EQ(stricte->Verifier(), k.Accepte) << k.Description;
        // case by case: the outside recipients once each, sorted
        RefPtr<TProtectionAConfirmer> cas_par_cas(NewObject<TProtectionAConfirmer>(ConfigInterne(), false));
        cas_par_cas->SetCourriers(&liste);
        // Answering no must give the same verdict as the strict protection: mails with internal
        // recipients pass because the question is not put, and the others are refused.
        cas_par_cas->Reponse = false;
        EXPECT_EQ(cas_par_cas->Verifier(), k.Accepte) << k.Description;
        QStringList externes;
        for (const char* e : k.Externes) externes << QString::fromUtf8(e);
        EXPECT_EQ(cas_par_cas->Demandes, externes) << k.Description;
        // One question covers the outside recipients together, and there is none when the list is
        // empty. The count is read before the next Verifier, which would add to it.
        EXPECT_EQ(cas_par_cas->Appels, k.Externes.empty() ? 0 : 1) << k.Description;
        // With a yes every case passes, including those refused just above, on the same protection
        // and the same list.
        cas_par_cas->Reponse = true;
        EXPECT_TRUE(cas_par_cas->Verifier()) << k.Description;
    }
}

// --- the queue

TEST(EnvoiCourriersHtml, FileVideEtReentrance)
{
    TEnvoi e;
    TEnvoiCourriersHtml envoi(QStringLiteral("Produit"), QStringLiteral("Produit 1.0"), false);
    // The parameters are complete, so the queue stores its method before it finds that it is
    // empty. It returns an error, yet it is used up, and the next call raises instead of returning
    // the same message.
    const RefPtr<IResultat> r = envoi.EnvoyerTout(e.Parametres(), false, nullptr, false, nullptr);
    EXPECT_TRUE(r->EstErreur());
    EXPECT_EQ(r->GetMessage(), QStringLiteral("Il n'y a aucun courrier électronique à envoyer."));
    // The parameters are built anew for the second call: the refusal depends on the state of the
    // queue, not on the method passed to it.
    EXPECT_EQ(MessageDe([&] { envoi.EnvoyerTout(e.Parametres(), false, nullptr, false, nullptr); }),
              "Exception: Erreur interne (réentrance)");
    // a connection test sends an empty batch
    TEnvoiCourriersHtml test(QStringLiteral("Produit"), QString(), false);
    // The second argument marks a connection test, which lets an empty queue through to the
    // method; Recus stays empty as there was no mail to give it.
    const RefPtr<IResultat> t = test.EnvoyerTout(e.Parametres(), true, nullptr, false, nullptr);
    EXPECT_FALSE(t->EstErreur()) << t->GetMessage().toStdString();
    EXPECT_TRUE(e.Methode().Recus.empty());
}

TEST(EnvoiCourriersHtml, ParametresIncompletsPuisComplets)
{
    TEnvoi e;
    TEnvoiCourriersHtml envoi(QStringLiteral("Produit"), QString(), false);
    // Default parameters hold no method at all, while the next attempt has one that declares
    // itself incomplete. Both paths must end in the same message.
    const RefPtr<IResultat> r = envoi.EnvoyerTout(TypeParametresEmail{}, false, nullptr, false, nullptr);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("Les paramètres d'envoi des e-mails sont incomplets."));
    TypeParametresEmail incomplets = e.Parametres();
    // The parameters taken just before share this method, so changing it now is enough to make
    // them incomplete.
    e.Methode().Complets = false;
    EXPECT_EQ(envoi.EnvoyerTout(incomplets, false, nullptr, false, nullptr)->GetMessage(),
              QStringLiteral("Les paramètres d'envoi des e-mails sont incomplets."));
    Courrier(envoi, {NA("", "a@x.fr")});
    Courrier(envoi, {NA("", "b@x.fr")});
    RefPtr<TCallbackEMailEssai> rappel(NewObject<TCallbackEMailEssai>());
    // Two refused attempts have not used up the queue, because incomplete parameters are turned
    // away before the method is stored. Parametres() builds a fresh, complete method here.
    const RefPtr<IResultat> ok = envoi.EnvoyerTout(e.Parametres(), false, nullptr, false, rappel.Get());
    EXPECT_FALSE(ok->EstErreur()) << ok->GetMessage().toStdString();
    EXPECT_EQ(rappel->Resultat.Get(), ok.Get());
    EXPECT_EQ(e.Methode().Recus.size(), 2u);
    EXPECT_EQ(envoi.NombreCourriersHtml(), 0);
}

TEST(EnvoiCourriersHtml, IdentifiantsEtSeparateurs)
{
    TEnvoiCourriersHtml envoi(QStringLiteral("Mon Produit  Serveur"), QString(), false);
    TCourrierHtml* a = envoi.AjouterCourrier();
    TCourrierHtml* b = envoi.AjouterCourrier();
    const QString hote = GetNomDNSCompletMachine();
    // Seventeen digits are the date and time down to the millisecond, followed by the mail's rank,
    // 0 or 1. The double space of the product must give a double underscore, and the host name is
    // escaped so that its dots match literally.
    const QRegularExpression forme(QStringLiteral("^(\\d{17})([01])\\.Mon_Produit__Serveur\\.([0-9a-z]+)@")
                                   + QRegularExpression::escape(hote) + u'$');
    const QRegularExpressionMatch ma = forme.match(a->Identifiant()), mb = forme.match(b->Identifiant());
    ASSERT_TRUE(ma.hasMatch()) << a->Identifiant().toStdString();
    ASSERT_TRUE(mb.hasMatch()) << b->Identifiant().toStdString();
    EXPECT_EQ(ma.captured(2), QStringLiteral("0"));
    EXPECT_EQ(mb.captured(2), QStringLiteral("1"));
    // The timestamp and the random part belong to the queue, so the two mails share them; the rank
    // alone tells their identifiers apart.
    EXPECT_EQ(ma.captured(1), mb.captured(1));
    EXPECT_EQ(ma.captured(3), mb.captured(3));
    // The boundary is made from the same timestamp and rank as the identifier, without the suffix
    // that holds the product and the host.
    EXPECT_EQ(a->Separateur(), QStringLiteral("NouvelleSection") + ma.captured(1) + u'0');
    EXPECT_EQ(b->Separateur(), QStringLiteral("NouvelleSection") + ma.captured(1) + u'1');
    EXPECT_EQ(a->NomMailer(), QStringLiteral("Mon Produit  Serveur"));
    // another queue of the same moment: another random part
    TEnvoiCourriersHtml autre(QStringLiteral("Mon Produit  Serveur"), QStringLiteral("Mon Produit 2.1.0.3"), false);
    // Both queues may be created within one millisecond, and both mails have rank 0: the random
    // part is then what separates them.
    EXPECT_NE(autre.AjouterCourrier()->Identifiant(), a->Identifiant());
    EXPECT_EQ(autre.NomMailer(), QStringLiteral("Mon Produit 2.1.0.3"));
}

TEST(EnvoiCourriersHtml, ProgressionEtMailer)
{
    TEnvoi e;
    TEnvoiCourriersHtml envoi(QStringLiteral("Produit"), QString(), false);
    for (int i = 0; i < 3; ++i) Courrier(envoi, {NA("", "a@x.fr")});
    RefPtr<TProgressionEssai> progression(NewObject<TProgressionEssai>());
    envoi.SetProgression(progression.Get());
    const RefPtr<IResultat> r = envoi.EnvoyerTout(e.Parametres(), false, nullptr, false, nullptr);
    EXPECT_FALSE(r->EstErreur());
    // The maximum is the number of records less one, so three mails give 2, while the value
    // reached counts the three mails sent.
    EXPECT_EQ(progression->Max, 2);
    EXPECT_EQ(progression->Valeur, 3);
    // With an empty versioned name the mailer falls back to the generic one, and it must have
    // reached the text of each message, not just the mail object.
    for (const auto& c : e.Methode().Recus) EXPECT_TRUE(c.Donnees.contains(QStringLiteral("\r\nX-Mailer: Produit\r\n")));
}

TEST(EnvoiCourriersHtml, RefusDeLaProtection)
{
    struct Cas
    {
        const char* Expediteur;
        const char* Destinataire;
        bool Refus;
    };
    const Cas cas[] = {
        {"vs@interne.exemple.org", "x@dehors.com", true},
        {"vs@interne.exemple.org", "y@interne.exemple.org", false},
        {"vs@ecole.fr", "x@dehors.com", false},   // an outside sender: no protection
    };
    for (const Cas& k : cas) {
        TEnvoi e(NewObject<TInstanciateurProtectionEnvoi>(ConfigInterne()));
        TEnvoiCourriersHtml envoi(QStringLiteral("Produit"), QString(), false);
        Courrier(envoi, {NA("", k.Destinataire)});
        // The second mail is internal in each case, so the refusal shows that one outside
        // recipient holds back the whole batch, not just its own mail.
        Courrier(envoi, {NA("", "y@interne.exemple.org")});
        const RefPtr<IResultat> r = envoi.EnvoyerTout(e.Parametres(QString::fromUtf8(k.Expediteur)), false, nullptr, false, nullptr);
        if (k.Refus) {
            EXPECT_EQ(r->GetMessage(), QStringLiteral("L'envoi de courriers électroniques à des adresses hors Velloria Works a été annulé."));
            // The protection is asked before the conversion and the clearing, so both mails are
            // still in the queue after a refusal.
            EXPECT_EQ(envoi.NombreCourriersHtml(), 2);
            EXPECT_TRUE(e.Methode().Recus.empty());
        } else {
            EXPECT_FALSE(r->EstErreur()) << k.Destinataire;
            EXPECT_EQ(envoi.NombreCourriersHtml(), 0);
        }
    }
}

TEST(EnvoiCourriersHtml, ChampAvecCaractereDeControleRefuse)
{
    struct Cas
    {
        const char* Objet;
        const char* DeLaPartDe;
        const char* Entete;
        const char* Message;
    };
    // The line break sits in turn in the subject, in the "on behalf of" field and in an extra
    // header, and the message must name the right field. In the first case CR and LF have each
    // become a space, hence the two spaces after "Notes".
    const Cas cas[] = {
        {"Notes\r\nBcc: espion@dehors.com", "", "",
         "Le courrier électronique \"Notes  Bcc: espion@dehors.com\" n'a pas été envoyé : son champ « objet » contient un "
         "caractère de contrôle (retour à la ligne, tabulation...)."},
        {"Notes", "x@y.fr\r\n\r\ncorps", "",
         "Le courrier électronique \"Notes\" n'a pas été envoyé : son champ « de la part de » contient un caractère de contrôle "
         "(retour à la ligne, tabulation...)."},
        {"Notes", "", "X-Suivi: 1\nBcc: espion@dehors.com",
         "Le courrier électronique \"Notes\" n'a pas été envoyé : son champ « en-tête supplémentaire » contient un caractère de "
         "contrôle (retour à la ligne, tabulation...)."},
    };
    for (const Cas& k : cas) {
        TEnvoi e;
        TEnvoiCourriersHtml envoi(QStringLiteral("Produit"), QString(), false);
        // A valid mail goes first, to show that the check covers the whole queue before anything
        // is sent: it stays behind with the faulty one.
        Courrier(envoi, {NA("", "a@x.fr")}, "Bon");
        TCourrierHtml* c = Courrier(envoi, {NA("", "b@x.fr")}, k.Objet);
        c->SetDeLaPartDe(QString::fromUtf8(k.DeLaPartDe));
        // The header is added only when the case gives one, so that the other cases are judged on
        // their own field alone.
        if (*k.Entete) c->AjouterEntetePersonnalise(QString::fromUtf8(k.Entete));
        const RefPtr<IResultat> r = envoi.EnvoyerTout(e.Parametres(), false, nullptr, false, nullptr);
        EXPECT_TRUE(r->EstErreur());
        EXPECT_EQ(r->GetMessage(), QString::fromUtf8(k.Message));
        EXPECT_TRUE(e.Methode().Recus.empty());
        EXPECT_EQ(envoi.NombreCourriersHtml(), 2);
    }
}

TEST(EnvoiCourriersHtml, CreationDepuisLApplication)
{
    const RefPtr<IInformationApplication> info(NewObject<TInformationApplication>(
        QStringLiteral("MERIDAL"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        TypeVersion{2024, 1, 3, 7}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    const auto envoi = TEnvoiCourriersHtml::CreateStd(info.Get(), false);
    EXPECT_EQ(envoi->NomMailer(), info->GetNomAvecVersion(4, 0));
    // The version has four numbers, and the mailer must end with the four of them: 2024, 1, 3, 7
    // give "2024.1.3.7".
    EXPECT_TRUE(envoi->NomMailer().endsWith(QStringLiteral("2024.1.3.7"))) << envoi->NomMailer().toStdString();
    QString produit = info->GetNomProduit();
    // Only the start of the suffix is compared, since a random part and the host name follow. The
    // product name goes through the same replacement of spaces as in the constructor.
    EXPECT_TRUE(envoi->SuffixeMessageId().startsWith(u'.' + produit.replace(u' ', u'_') + u'.'))
        << envoi->SuffixeMessageId().toStdString();
}

} // namespace
