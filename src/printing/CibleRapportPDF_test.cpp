/*
 * Runs the PDF target from start to finish on a small test report, then reads the files it leaves
 * in a temporary folder to check pages, names, protection and error messages. The fixture installs
 * lambdas that answer the save dialog and note what would be opened, and a test then sets options,
 * adds blocks and sources and calls the report's Lancer. Those outputs and the screen resolution
 * are static, shared by the whole process, so two fixtures must not be alive together and the
 * destructor clears both. The stream and empty-document tests call the generation steps by hand
 * instead, and so must also release what they made.
 */
#include "printing/CibleRapportPDF.h"

#include "application/parametres/AdminServeurJournalEvenement.h"
#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/MessagesNotes_testsupport.h"
#include "printing/PdfEssai_testsupport.h"
#include "printing/RapportEssai_testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keeps what AjouterEvenement receives, in order of arrival, so that a test can read it after the
// run. The rest of the interface does nothing or answers empty, apart from EncadrerIdentifiant,
// which returns its argument.
class TJournalEssai : public TAvecInterfaces<TObjetInterfacable, IAdminJournalEvenement>
{
    VW_CLASS(TJournalEssai, TObjetInterfacable)
public:
    TJournalEssai() : inherited(true) {}
    struct Evenement
    {
        QStringList Categories;
        int32_t Statut;
        QString Message;
    };
    std::vector<Evenement> Evenements;
    void AjouterEvenement(const QStringList& C, int32_t S, const QString& M) override { Evenements.push_back({C, S, M}); }
    void AjouterEvenementObjet(const QStringList&, int32_t, IEvenementJournal*) override {}
    void SetComplementEvenement(IComplementEvenementJournal*) override {}
    void SetExtracteur(IExtracteurJournalEvenement*) override {}
    QString GetNomFichierJournal() override { return {}; }
    QString GetJournalEnXml(const QStringList&, int32_t) override { return {}; }
    QString GetExtraction(const QStringList&) override { return {}; }
    TNoeudDOM GetNoeudJournal(const QStringList&, int32_t) override { return {}; }
    QString EncadrerIdentifiant(const QString& A) override { return A; }
};

// A report whose chosen target is the PDF one, in A4 portrait. The output lambdas capture this, so
// a fixture must stay where it was built.
struct TGenerationPDF
{
    TGenerationPDF()
    {
        TCibleRapportImage::DefinirResolutionEcran({96, 96});
        cible = NewObject<TCibleRapportPDF>(&rapport);
        cible->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
        // The table of targets frees what it holds, so cible is a plain pointer that the fixture
        // never deletes.
        rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCiblePDF);
        rapport.SetCibleRapport(cible, TypeCibleRapport::impCiblePDF);
        rapport.Options().Orientation = TPrinterOrientation::poPortrait;
        for (int32_t i = 0; i < 4; ++i) rapport.Options().MargesPage.SetValeur(i, 1);
        rapport.Options().NomDuJob = QStringLiteral("Liste");
        TSortiesFichierPDF s;
        // Plays the save dialog. The confirmation flag is noted before the cancel check, so a
        // cancelled run leaves a trace too; the name goes back as a full path without extension,
        // as EnregistrerSous requires.
        s.EnregistrerSous = [this](QString& ARep, QString& ANom, bool AConfirmation, const QString&, const QString&) {
            Confirmations << AConfirmation;
            if (Annuler) return false;
            ARep = dossier.path();
            ANom = QDir(dossier.path()).filePath(ANom);
            return true;
        };
        s.OuvrirFichier = [this](const QString& F) { Ouverts << F; };
        s.OuvrirDossier = [this](const QString& D) { Ouverts << D; };
        TCibleRapportPDF::DefinirSorties(s);
    }
    ~TGenerationPDF()
    {
        // Must happen while the fixture still exists: the static outputs hold lambdas that point
        // to it.
        TCibleRapportPDF::DefinirSorties({});
        TCibleRapportImage::DefinirResolutionEcran({});
    }

    // Gives each source ANombreParSource blocks of 15 x 20 cm. Two of them need 40 cm one above
    // the other, more than either side of an A4 sheet, so the number of blocks is the number of
    // pages. With no source named, the blocks are still laid out once.
    TImprimableEssai* Pages(int32_t ANombreParSource, QStringList ASources = {})
    {
        auto* p = NewObject<TImprimableEssai>(&rapport);
        // The pixel sizes are worked out when the report asks for the blocks, so they follow the
        // resolution the converter has at that moment.
        p->BlocsParSource = [p, ANombreParSource](TSourceImprimable*) {
            const TConvertisseurUnitesImp& c = p->Convertisseur();
            return std::vector<TSize>(size_t(ANombreParSource), TSize{c.CentimetresEnPixelsX(15), c.CentimetresEnPixelsY(20)});
        };
        for (const QString& s : ASources) rapport.AjouterSourceImprimable(NewObject<TSourceLettreEssai>(s));
        return p;
    }
    // Files only: a folder named like a PDF is left out, which the test of the failed write relies
    // on. The name order also fixes the order of the expected lists.
    QStringList Fichiers() const { return QDir(dossier.path()).entryList(QDir::Files, QDir::Name); }
    QString Chemin(const QString& ANom) const { return QDir(dossier.path()).filePath(ANom); }

    // Declared ahead of the report, so these are built before it and destroyed after it.
    TServiceMessagesNotes messages;
    TImprimantesEssai imprimantes{{}, {}};   // no printer: pages at 600 dpi
    QTemporaryDir dossier;
    TRapport rapport;
    TCibleRapportPDF* cible = nullptr;
    bool Annuler = false;
    QList<bool> Confirmations;
    QStringList Ouverts;
};

} // namespace

TEST(CibleRapportPDF, PagesSizesAndDocumentInformation)
{
    for (TPrinterOrientation o : {TPrinterOrientation::poPortrait, TPrinterOrientation::poLandscape}) {
        TGenerationPDF f;
        f.rapport.Options().Orientation = o;
        TImprimableEssai* p = f.Pages(3);
        p->Orientation = o;
        f.cible->OptionsPDF().OuvertureFichier = true;
        EXPECT_TRUE(f.rapport.Lancer());
        ASSERT_EQ(f.Fichiers(), QStringList{QStringLiteral("Liste.pdf")});
        EXPECT_EQ(f.Confirmations, QList<bool>{true}) << "overwriting confirmed for a single file";
        EXPECT_EQ(f.Ouverts, QStringList{f.Chemin(QStringLiteral("Liste.pdf"))});
        const TInfosPdfEssai i = LireInfosPdfEssai(f.Chemin(QStringLiteral("Liste.pdf")));
        ASSERT_TRUE(i.Lu) << i.Erreur.toStdString();
        EXPECT_EQ(i.Pages, 3);
        // A4 in points: 210 mm / 25.4 x 72 = 595.3 and 297 mm / 25.4 x 72 = 841.9, rounded;
        // landscape swaps the two.
        const QSizeF a4 = o == TPrinterOrientation::poPortrait ? QSizeF(595, 842) : QSizeF(842, 595);
        for (const QSizeF& t : i.Tailles) EXPECT_EQ(t, a4);
        EXPECT_EQ(i.Producer, QStringLiteral("Velloria-Works"));
        EXPECT_EQ(i.Author, QStringLiteral("Velloria-Works"));
        EXPECT_EQ(f.rapport.NumeroDernierePage(), 0) << "pages freed";
    }
}

TEST(CibleRapportPDF, Protection)
{
    // The first four flags and mdp go into the options; chiffre and imprimableAttendu are what the
    // file must then show.
    struct Cas
    {
        const char* nom;
        bool autorise, imprimable, modifiable, protege;
        const char* mdp;
        bool chiffre, imprimableAttendu;
    };
    const Cas cas[] = {
        {"printing not allowed: protected and not printable", false, true, true, false, "", true, false},
        {"modifiable and allowed: no protection, no password", true, true, true, true, "secret", false, true},
        {"protected without password", true, true, false, false, "secret", true, true},
        {"protected, not printable", true, false, false, false, "", true, false},
        {"user password outside Latin-1", true, true, false, true, "Łódź", true, true},
    };
    for (const Cas& k : cas) {
        TGenerationPDF f;
        f.Pages(1);
        TOptionsCiblePDF& o = f.cible->OptionsPDF();
        o.AutorisePDFImprimable = k.autorise;
        o.PDFImprimable = k.imprimable;
        o.PDFModifiable = k.modifiable;
        o.PDFProtegeParMdp = k.protege;
        o.PDFMotDePasse = QString::fromUtf8(k.mdp);
        ASSERT_TRUE(f.rapport.Lancer()) << k.nom;
        const QString chemin = f.Chemin(QStringLiteral("Liste.pdf"));
        // A password is needed to open the file only if one is asked for and the file is
        // encrypted. The second case asks for "secret" but is modifiable, hence not encrypted; the
        // third stores "secret" without asking for it. Both must open without one.
        const bool avecMdp = k.protege && k.chiffre;
        TInfosPdfEssai i = LireInfosPdfEssai(chemin);
        EXPECT_EQ(i.Lu, !avecMdp) << k.nom << ": opens without a password";
        // The second reading passes the UTF-8 bytes of the password, which is what the case with
        // letters outside Latin-1 is there to check.
        if (avecMdp) i = LireInfosPdfEssai(chemin, QByteArray(k.mdp));
        ASSERT_TRUE(i.Lu) << k.nom << ' ' << i.Erreur.toStdString();
        EXPECT_EQ(i.Chiffre, k.chiffre) << k.nom;
        EXPECT_EQ(i.Imprimable, k.imprimableAttendu) << k.nom;
        // Permissions belong to the encryption of a PDF, so a file without it has none to compare.
        if (k.chiffre) {
            EXPECT_EQ(i.Revision, 6) << k.nom << ": AES-256";
            EXPECT_FALSE(i.Modifiable) << k.nom;
            EXPECT_FALSE(i.Copiable) << k.nom;
            EXPECT_FALSE(i.ProprietaireSansMotDePasse) << k.nom;
        }
    }
}

TEST(CibleRapportPDF, OwnerPasswordsAreDrawnAnewForEachDocument)
{
    QSet<QString> vus;
    for (int32_t i = 0; i < 20; ++i) {
        const QString m = TPDFVelloria::MotDePasseProprietaire();
        EXPECT_EQ(m.size(), 10);
        for (QChar c : m) EXPECT_TRUE(c.isDigit() || (c >= u'A' && c <= u'Z')) << m.toStdString();
        vus.insert(m);
    }
    // With 36 signs in 10 places there are about 3.7 x 10^15 passwords, so a repeat among 20 even
    // draws is far too rare to fail the test by chance.
    EXPECT_EQ(vus.size(), 20);
    // Modifiable is false by default, so both documents count as protected and BeginDoc draws a
    // password for each. Neither reaches EndDoc, so no file is written.
    TPDFVelloria a, b;
    a.BeginDoc();
    b.BeginDoc();
    EXPECT_NE(a.OwnerPassword(), b.OwnerPassword());
    EXPECT_FALSE(a.OwnerPassword().isEmpty());
}

TEST(CibleRapportPDF, FileNamesOfOneDocumentPerResource)
{
    struct Cas
    {
        const char* job;
        QStringList documents;
        QStringList fichiers;
    };
    // "Liste Dupont" already starts with the job name and does not get it twice, while "Martin"
    // gets it as a prefix. In the second case the names are compared without regard to case, so
    // "ELEVE DUPONT" takes (3). The files are listed in name order, not document order: "EL" sorts
    // before "El", and the space of " (2)" before the dot of ".pdf".
    const Cas cas[] = {
        {"Liste", {QStringLiteral("Liste Dupont"), QStringLiteral("Martin")},
         {QStringLiteral("ListeDupont.pdf"), QStringLiteral("Liste_Martin.pdf")}},
        // folded names that meet: neither document replaces the other
        {"Liste", {QStringLiteral("Élève Dupont"), QStringLiteral("Eleve Dupont"), QStringLiteral("ELEVE DUPONT")},
         {QStringLiteral("Liste_ELEVE DUPONT (3).pdf"), QStringLiteral("Liste_Eleve Dupont (2).pdf"),
          QStringLiteral("Liste_Eleve Dupont.pdf")}},
    };
    for (const Cas& k : cas) {
        TGenerationPDF f;
        f.rapport.Options().NomDuJob = QString::fromUtf8(k.job);
        f.cible->Options().UnDocumentParRessource = true;
        f.Pages(1, k.documents);
        EXPECT_TRUE(f.rapport.Lancer());
        // One entry for several documents: the place is asked for once per run, not once per file.
        EXPECT_EQ(f.Confirmations, QList<bool>{false}) << "no overwrite question for many files";
        EXPECT_EQ(f.Fichiers(), k.fichiers);
    }
    // a job name with accents, "?" and ":" gives an ASCII name without them
    TGenerationPDF f;
    f.rapport.Options().NomDuJob = QStringLiteral("Élèves ? bilan : été");
    f.Pages(1);
    EXPECT_TRUE(f.rapport.Lancer());
    ASSERT_EQ(f.Fichiers().size(), 1);
    const QString nom = f.Fichiers().front();
    // The accents are folded, while "?" and ":" disappear and leave the spaces on both sides,
    // hence the double spaces.
    EXPECT_EQ(nom, QStringLiteral("Eleves  bilan  ete.pdf"));
    for (QChar c : nom) EXPECT_LT(c.unicode(), 128);
}

TEST(CibleRapportPDF, AFileThatCannotBeWrittenIsToldAndTheOthersAreWritten)
{
    {
        TGenerationPDF f;
        const RefPtr<TJournalEssai> journal = NewObject<TJournalEssai>();
        TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
        // The dictionary of extensions serves the whole process, so a journal already registered
        // is held here, taken out for the run and put back afterwards.
        RefPtr<IAdminJournalEvenement> precedent;
        d->TryGet(precedent);
        if (precedent) d->SupprimerExtension(GuidDInterface<IAdminJournalEvenement>());
        d->Ajouter<IAdminJournalEvenement>(journal.Get());
        f.cible->Options().UnDocumentParRessource = true;
        f.cible->OptionsPDF().OuvertureDossier = true;
        // Every source gets two blocks, the one named "Vide" included; its file shows that the run
        // goes on after the failure on the second document.
        f.Pages(2, {QStringLiteral("Albert"), QStringLiteral("Bernard"), QStringLiteral("Vide")});
        // a folder where the second file goes: nothing can be renamed onto it
        ASSERT_TRUE(QDir(f.dossier.path()).mkdir(QStringLiteral("Liste_Bernard.pdf")));
        EXPECT_FALSE(f.rapport.Lancer()) << "one document failed";
        // Put back ahead of the checks below, as a failed ASSERT leaves the test at once.
        d->SupprimerExtension(GuidDInterface<IAdminJournalEvenement>());
        if (precedent) d->Ajouter<IAdminJournalEvenement>(precedent.Get());
        EXPECT_EQ(f.Fichiers(), (QStringList{QStringLiteral("Liste_Albert.pdf"), QStringLiteral("Liste_Vide.pdf")}));
        EXPECT_EQ(f.cible->FichiersEcrits().size(), 2);
        ASSERT_EQ(f.messages.Notes().Messages.size(), 1);
        EXPECT_EQ(f.messages.Notes().Messages[0], QStringLiteral("Vérifiez qu'il n'est pas déjà ouvert par un autre programme."));
        EXPECT_EQ(f.messages.Notes().Titres[0], QStringLiteral("Création de \"Liste_Bernard.pdf\" impossible !"));
        ASSERT_EQ(journal->Evenements.size(), 1u);
        EXPECT_EQ(journal->Evenements[0].Categories, QStringList{QStringLiteral("TRACE")});
        EXPECT_EQ(journal->Evenements[0].Statut, 2);
        EXPECT_TRUE(journal->Evenements[0].Message.startsWith(QStringLiteral("Erreur lors de la génération PDF : ")));
        EXPECT_EQ(f.Ouverts, QStringList{f.dossier.path()}) << "the folder of the files written";
    }
    // the single file of a run that failed is not opened
    TGenerationPDF g;
    g.cible->OptionsPDF().OuvertureFichier = true;
    g.Pages(1);
    ASSERT_TRUE(QDir(g.dossier.path()).mkdir(QStringLiteral("Liste.pdf")));
    EXPECT_FALSE(g.rapport.Lancer());
    EXPECT_TRUE(g.Ouverts.isEmpty());
}

TEST(CibleRapportPDF, NothingWrittenWithoutPagesOrWhenCancelled)
{
    TGenerationPDF f;
    f.Pages(1);
    f.Annuler = true;
    EXPECT_FALSE(f.rapport.Lancer());
    EXPECT_TRUE(f.Fichiers().isEmpty());
    // Pages are generated before or despite the refusal, but none may remain afterwards.
    EXPECT_EQ(f.rapport.NumeroDernierePage(), 0);
    // an empty document gives no file and a false answer
    TDocument vide;
    // PreparerExport comes first because the writer returned by PDF() is used on the next line.
    // The name has no extension, since GenererPDF adds it.
    f.cible->PreparerExport(true);
    f.cible->PDF()->Filename = f.Chemin(QStringLiteral("vide"));
    EXPECT_FALSE(f.cible->GenererPDF(&vide, nullptr, false));
    EXPECT_FALSE(f.cible->GenererPDF(nullptr, nullptr, false));
    f.cible->LibererExport();
    EXPECT_TRUE(f.Fichiers().isEmpty());
    // the generation target alone is not a target to run
    auto* g = NewObject<TCibleRapportGenerationPDF>(&f.rapport);
    EXPECT_THROW(g->Lancer(), EExceptionImpression);
    FreeObject(g);
}

TEST(CibleRapportPDF, ADocumentAsAStream)
{
    TGenerationPDF f;
    f.Pages(2, {QStringLiteral("Albert")});
    // The steps Lancer would run are called one by one here: the document read by Items(0) exists
    // only once the pages have been generated.
    f.rapport.GenererPages();
    f.rapport.ValiderGenerationPage();
    const std::unique_ptr<QIODevice> flux = f.rapport.GenererStreamPDFDocument(*f.cible->Documents().Items(0), true);
    // Read without a seek, so the stream must come back positioned at its start.
    const TInfosPdfEssai i = LireInfosPdfOctets(flux->readAll());
    ASSERT_TRUE(i.Lu);
    EXPECT_EQ(i.Pages, 2);
    EXPECT_EQ(i.Producer, QStringLiteral("Velloria-Works"));
    f.rapport.LibererPages();
}
