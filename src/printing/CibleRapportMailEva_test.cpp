/*
 * Runs the letter target from generated pages to the question asked and the manifest written, with
 * test doubles in place of printers, message boxes and the transfer. TCourriers sets up a report,
 * its target and a letter model, and a test adds recipients, chooses the answer and calls Lancer.
 * Pages are generated first, then the target sorts the recipients, asks for confirmation and
 * sends. What the target did is read back from the recorded messages, the PDFs it kept and the
 * calls counted by TMailEvaEssai. Locale and screen resolution are set globally, so one fixture
 * should live at a time.
 */
#include "printing/CibleRapportMailEva.h"

#include "core/containers/CollationService.h"
#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/MessagesNotes_testsupport.h"
#include "printing/PdfEssai_testsupport.h"
#include "printing/RapportEssai_testsupport.h"
#include "serialisation/xml/DOM.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// One recipient as a printable source. The target gets the postal data through ISourceCourrier, so
// the country given here decides whether the letter is kept or refused.
class TSourceCourrierEssai : public TAvecInterfaces<TSourceImprimable, ISourceCourrier>
{
    VW_CLASS(TSourceCourrierEssai, TSourceImprimable)
public:
    TSourceCourrierEssai(QString ANom, QString APays, uint32_t ANumero) : Nom(std::move(ANom)), Pays(std::move(APays)), Numero(ANumero) {}
    QString Nom, Pays;
    uint32_t Numero;
    void RemplirDestinataire(TypeDestinataireImpressionCourrier& D) override
    {
        D.Nom = Nom;
        D.NumeroRessource = Numero;
        // Title, name, first name and country come back in the refusal list, as in "- M. Peeters
        // Jean (Belgique)".
        D.ChampsMaileva.Civ = QStringLiteral("M.");
        D.ChampsMaileva.Nom = Nom;
        D.ChampsMaileva.Prenom = QStringLiteral("Jean");
        D.ChampsMaileva.Pays = Pays;
    }
    IInterface* SourceApresImpression() override { return nullptr; }
};

// The letter model. With Cadre false the letter has no address frame, so the target counts one
// more page for the address. Each document is named after its source, or gets an empty name when
// the source is of another type.
class TLettreEssai : public TImprimableEssai
{
    VW_CLASS(TLettreEssai, TImprimableEssai)
public:
    using TImprimableEssai::TImprimableEssai;
    bool Cadre = true;
    bool AvecCadreAdresse() override { return Cadre; }
    void GetNomDocument(int32_t, QString& ANom) override
    {
        auto* s = dynamic_cast<TSourceCourrierEssai*>(Source());
        ANom = s ? s->Nom : QString();
    }
};

// Setting Archive to false makes Lancer fail with a message before any confirmation is asked.
class TRapportArchiveEssai : public TRapport
{
public:
    bool Archive = true;
    bool EstImpressionArchivee() override { return Archive; }
};

// Supplies what the base class leaves to a descendant and records the calls. VerifierEnvoi raises
// no obstacle and no recipient is reported as already sent, so the outcome depends on the
// countries, the archive flag and the answer given.
class TMailEvaEssai : public TCibleRapportMailEva
{
    VW_CLASS(TMailEvaEssai, TCibleRapportMailEva)
public:
    using TCibleRapportMailEva::TCibleRapportMailEva;
    int32_t Envois = 0;
    QMap<QString, QByteArray> Manifestes;
    QStringList Refus;
    // The identifier follows from the letter number, so letter 7 is found under "PLI-7" and its
    // refusal would read "PLI-7:" and the code.
    void GetIdentifiantPli(QString& A, const TypeLettre& L, const TypeDestinataireMaileva&) override { A = QStringLiteral("PLI-%1").arg(L.first); }
    void SignalerRefus(const QString& A, int32_t G) override { Refus << A + u':' + QString::number(G); }
    void EnregistrerManifestes(const QMap<QString, QByteArray>& M) override { Manifestes = M; }
    bool Envoyer() override { return ++Envois > 0; }
    int32_t GetNumeroLettre(const TypeLettre& L) override { return L.first; }
    // The name is left empty on purpose of the manifest test, where the job name "Courrier" then
    // appears as NomLettre.
    void GetNomLettre(QString& A, const TypeLettre&) override { A.clear(); }
    bool VerifierEnvoi(QString&) override { return true; }
    void GetDestinatairesDejaEnvoyes(std::vector<TypeDestinataireImpressionCourrier>&) override {}
};

// Members are destroyed in reverse order, so the report goes before the message and printer
// doubles declared ahead of it. The fixture must stay where it was built, because the block
// function keeps its address.
struct TCourriers
{
    TCourriers()
    {
        // The expected texts are French and the layout is measured in pixels, so locale and
        // resolution are fixed before any target or letter exists.
        DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
        TCibleRapportImage::DefinirResolutionEcran({96, 96});
        cible = NewObject<TMailEvaEssai>(&rapport);
        rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCibleMaileva);
        rapport.SetCibleRapport(cible, TypeCibleRapport::impCibleMaileva);
        rapport.Options().Orientation = TPrinterOrientation::poPortrait;
        rapport.Options().NomDuJob = QStringLiteral("Courrier");
        lettre = NewObject<TLettreEssai>(&rapport);
        // PagesParLettre is read when pages are generated, not here, so a test can still change it
        // after construction. Each block of 15 by 20 cm takes a page of its own: two blocks give
        // the two-page PDF checked in the manifest test.
        lettre->BlocsParSource = [this](TSourceImprimable*) {
            const TConvertisseurUnitesImp& c = lettre->Convertisseur();
            return std::vector<TSize>(size_t(PagesParLettre), TSize{c.CentimetresEnPixelsX(15), c.CentimetresEnPixelsY(20)});
        };
    }
    ~TCourriers()
    {
        // Pages are released while the resolution is still set; afterwards both global settings go
        // back to their empty values for the next test.
        rapport.LibererPages();
        TCibleRapportImage::DefinirResolutionEcran({});
        DefinirLocaleUtilisateur(QString());
    }
    void Destinataire(const char* ANom, const char* APays)
    {
        // Numbers start at 1 and differ for each recipient, even when names are equal.
        rapport.AjouterSourceImprimable(NewObject<TSourceCourrierEssai>(QString::fromUtf8(ANom), QString::fromUtf8(APays), ++numero));
    }
    bool Lancer()
    {
        rapport.GenererPages();
        return cible->Lancer();
    }

    TServiceMessagesNotes messages;
    TImprimantesEssai imprimantes{{}, {}};
    TRapportArchiveEssai rapport;
    TMailEvaEssai* cible = nullptr;
    TLettreEssai* lettre = nullptr;
    int32_t PagesParLettre = 1;
    uint32_t numero = 0;
};

} // namespace

// Five recipients, three kept: "Réunion" and "reunion" show that accents and case don't matter,
// and an empty country is accepted. Belgique and Suisse are refused, yet the sending goes on for
// the others.
TEST(CibleRapportMailEva, CountriesOutsideThePostageAreRefused)
{
    TCourriers c;
    c.messages.Notes().Reponse = mrYes;
    c.lettre->Cadre = false;
    for (const auto& [nom, pays] : {std::pair{"Payet", "Réunion"}, std::pair{"Hoarau", "reunion"}, std::pair{"Dubois", ""},
                                   std::pair{"Peeters", "Belgique"}, std::pair{"Keller", "Suisse"}})
        c.Destinataire(nom, pays);
    EXPECT_TRUE(c.Lancer());
    EXPECT_EQ(c.cible->Envois, 1);
    EXPECT_EQ(c.cible->DestinatairesRetenus().size(), 3u);
    EXPECT_EQ(c.cible->NombreRefus(), 2);
    ASSERT_EQ(c.messages.Notes().Messages.size(), 1);
    const QString q = c.messages.Notes().Messages[0];
    EXPECT_EQ(c.messages.Notes().Titres[0], QStringLiteral("Envoi par Maileva"));
    // Three one-page letters give 3 here; the added address pages are announced apart, in the
    // "porte adresses" sentence.
    EXPECT_TRUE(q.startsWith(QStringLiteral("Vous allez envoyer <strong>3</strong> pages par Maileva."))) << q.toStdString();
    EXPECT_TRUE(q.contains(QStringLiteral("<strong>Les courriers de 2 destinataires ne seront pas envoyés :</strong>")));
    EXPECT_TRUE(q.contains(QStringLiteral("Pays hors affranchissements disponibles :<br />- M. Peeters Jean (Belgique)<br />")));
    EXPECT_TRUE(q.contains(QStringLiteral("(Suisse)")));
    EXPECT_TRUE(q.endsWith(QStringLiteral("<br />Confirmez-vous l'envoi ?")));
    EXPECT_TRUE(q.contains(QStringLiteral("pages porte adresses"))) << "letters without address frame";
    // each letter's PDF, decoded
    ASSERT_EQ(c.cible->CourriersPDF().size(), 3u);
    for (const auto& [d, base64] : c.cible->CourriersPDF()) {
        // The text goes into an XML element as one unbroken line.
        EXPECT_FALSE(base64.contains(u'\n'));
        const TInfosPdfEssai i = LireInfosPdfOctets(QByteArray::fromBase64(base64.toLatin1()));
        EXPECT_TRUE(i.Lu);
        // The PDF holds the letter's own page alone, while NombrePages below counts 1 + 1 for the
        // address.
        EXPECT_EQ(i.Pages, 1);
        EXPECT_TRUE(d.ChampsMaileva.AjoutPageDeGarde);
        EXPECT_EQ(d.ChampsMaileva.NombrePages, 2u) << "one more page for the address";
    }
}

// Each case has its own scope, so its fixture is destroyed and the global settings are restored
// before the next one starts.
TEST(CibleRapportMailEva, TheQuestionAndItsAnswers)
{
    {
        // one refused: the singular heading; one page left: the singular text; the frame: no extra page
        TCourriers c;
        c.lettre->Cadre = true;
        c.messages.Notes().Reponse = mrNo;
        c.Destinataire("Martin", "France");
        c.Destinataire("Peeters", "Belgique");
        EXPECT_FALSE(c.Lancer()) << "refused";
        ASSERT_EQ(c.messages.Notes().Messages.size(), 1);
        const QString q = c.messages.Notes().Messages[0];
        EXPECT_TRUE(q.startsWith(QStringLiteral("Vous allez envoyer <strong>1</strong> page par Maileva. Cet envoi sera facturé "
                                                "sur la base de l'affranchissement Lettre Verte J+3.")))
            << q.toStdString();
        EXPECT_TRUE(q.contains(QStringLiteral("<strong>Le courrier de 1 destinataire ne sera pas envoyé :</strong>")));
        EXPECT_FALSE(q.contains(QStringLiteral("porte adresses")));
        EXPECT_TRUE(c.cible->CourriersPDF().empty()) << "dropped with the refusal";
        EXPECT_EQ(c.cible->Envois, 0);
    }
    {
        TCourriers c;
        c.Destinataire("Peeters", "Belgique");
        c.Destinataire("Keller", "Suisse");
        // No answer is prepared, since with every recipient refused the target informs and stops
        // without asking.
        EXPECT_FALSE(c.Lancer());
        ASSERT_EQ(c.messages.Notes().Messages.size(), 1) << "no question when nobody is left";
        EXPECT_EQ(c.messages.Notes().Titres[0], QStringLiteral("Aucun courrier à envoyer"));
        EXPECT_TRUE(c.messages.Notes().Messages[0].startsWith(QStringLiteral("<strong>Les courriers de 2 destinataires")));
    }
    {
        TCourriers c;
        c.rapport.Archive = false;
        c.Destinataire("Martin", "France");
        // The recipient is acceptable here, so the failure comes from the missing archive alone.
        EXPECT_FALSE(c.Lancer());
        ASSERT_EQ(c.messages.Notes().Messages.size(), 1);
        EXPECT_EQ(c.messages.Notes().Titres[0], QStringLiteral("L'envoi via Maileva a échoué."));
        EXPECT_TRUE(c.messages.Notes().Messages[0].startsWith(QStringLiteral("Veuillez vérifier que tous les destinataires")));
    }
}

// Checks that a refused recipient passed to CreerManifestes is reported and gets no manifest, and
// that the other's XML carries the expected attributes and fields.
TEST(CibleRapportMailEva, TheManifestOfALetterSent)
{
    TCourriers c;
    c.messages.Notes().Reponse = mrYes;
    c.PagesParLettre = 2;
    c.lettre->Cadre = false;
    c.Destinataire("Martin", "");
    c.Destinataire("Peeters", "Belgique");
    ASSERT_TRUE(c.Lancer());
    const TypeDestinataireImpressionCourrier martin = c.cible->DestinatairesRetenus().at(0);
    // GetRefus returns its list by value, so the element is copied before that temporary list
    // disappears.
    const TypeDestinataireImpressionCourrier peeters = c.cible->GetRefus(TCibleRapportMailEva::RefusPays).at(0);
    c.cible->CreerManifestes(QStringLiteral("admin"), {{7, martin}, {8, peeters}});
    // 101 is RefusPays, reported under the identifier of letter 8.
    EXPECT_EQ(c.cible->Refus, QStringList{QStringLiteral("PLI-8:101")});
    ASSERT_EQ(c.cible->Manifestes.size(), 1);
    const QByteArray xml = c.cible->Manifestes.value(QStringLiteral("PLI-7"));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << xml.left(60).toStdString();
    const TDocumentDOM doc = TDocumentDOM::Charger(xml);
    const TNoeudDOM racine = doc.DocumentElement();
    ASSERT_FALSE(racine.EstNil());
    EXPECT_EQ(racine.NodeName(), QStringLiteral("ObjMaileva"));
    EXPECT_EQ(racine.GetAttribute(QStringLiteral("Version")), QStringLiteral("1.0"));
    EXPECT_EQ(racine.GetAttribute(QStringLiteral("IDPliProduit")), QStringLiteral("PLI-7"));
    EXPECT_EQ(racine.GetAttribute(QStringLiteral("IDLettreEnvoyee")), QStringLiteral("7"));
    EXPECT_EQ(racine.GetAttribute(QStringLiteral("NomLettre")), QStringLiteral("Courrier"));
    EXPECT_EQ(racine.GetAttribute(QStringLiteral("Utilisateur")), QStringLiteral("admin"));
    // Milliseconds follow the seconds after a colon, not a point.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d:\\d{3}$"))
                    .match(racine.GetAttribute(QStringLiteral("DateTimeEnvoi")))
                    .hasMatch());
    EXPECT_TRUE(racine.SelectNode(QStringLiteral("Destinataire/Pays")).EstNil()) << "no element for an empty country";
    EXPECT_EQ(racine.SelectNode(QStringLiteral("Destinataire/Nom")).Xml(), QStringLiteral("<Nom>Martin</Nom>"));
    // Booleans must be written as lowercase words; 0, 1 or an absent element would fail here.
    for (const char* b : {"Coul", "Reduc", "FPaysage", "RV", "PND", "AjoutPageGarde", "Destinataire2AAfficherEnPremier"}) {
        const QString v = racine.SelectNode(QStringLiteral("Destinataire/%1/text()").arg(QLatin1String(b))).NodeValue();
        EXPECT_TRUE(v == QStringLiteral("true") || v == QStringLiteral("false")) << b << ' ' << v.toStdString();
    }
    // Two pages per letter plus one for the address, as there is no frame; the PDF itself still
    // has two.
    EXPECT_EQ(racine.SelectNode(QStringLiteral("Destinataire/NPages/text()")).NodeValue(), QStringLiteral("3"));
    const QString pdf = racine.SelectNode(QStringLiteral("PDF/text()")).NodeValue();
    EXPECT_EQ(LireInfosPdfOctets(QByteArray::fromBase64(pdf.toLatin1())).Pages, 2);
}
