// The event journal viewer over journals written by the Python generator: pages of whole
// journals up to 500 events, the known pages and "Rafraîchir", rows newest first, the cells and
// hints, unreadable journals, and a source that always says another journal follows.
#include "console/dataservers/FrameJournalDesEvenements.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/forms/VWMerePatience.h"
#include "application/FichePrincipale.h"
#include "CommunProduits/Affichage/skinliste/AscenseurListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/parametres/AdminServeurJournalEvenement.h"
#include "platform/Sanitizers.h"
#include "serialisation/ObjetSerialisable.h"
#include "serialisation/xml/XMLUtils.h"
#include "testing/PlusGrandeAllocation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <memory>

namespace {

// Journals as texts; past the last one, an empty last journal. Every question is counted.
class TSourceJournalEssai : public TAvecInterfaces<TObjetInterfacable, ISourceJournalEvenements>
{
    VW_CLASS(TSourceJournalEssai, TObjetInterfacable)
public:
    TSourceJournalEssai() : inherited(true) {}
    TDocumentDOM GetJournal(const QStringList& ACategories, int32_t AIndiceJournal) override
    {
        const QByteArray t = Texte(ACategories, AIndiceJournal);
        return EnTexte ? LireDocumentJournal(QString::fromUtf8(t)) : LireDocumentJournal(t);
    }
    TDocumentDOM GetExtractionJournal() override { return {}; }
    QByteArray Texte(const QStringList& ACategories, int32_t AIndiceJournal)
    {
        Categories = ACategories;
        Questions << AIndiceJournal;
        if (PendantLecture) PendantLecture();
        if (SansFin) return "<ROOT><JOURNALSUIVANT>true</JOURNALSUIVANT><EVENTS/></ROOT>";
        if (AIndiceJournal < 0 || AIndiceJournal >= Textes.size()) return "<ROOT><JOURNALSUIVANT>false</JOURNALSUIVANT><EVENTS/></ROOT>";
        return Textes[AIndiceJournal];
    }

    QList<QByteArray> Textes;
    QList<int32_t> Questions;
    QStringList Categories;
    bool SansFin = false;
    // the journals decoded before they are read, as a server's texts are
    bool EnTexte = false;
    std::function<void()> PendantLecture;
};

// The same journals handed as the texts a server sends, as the data server's page reads them.
class TSourceTexteJournalEssai : public TAvecInterfaces<TSourceJournalEssai, ISourceTexteJournalEvenements>
{
    VW_CLASS(TSourceTexteJournalEssai, TSourceJournalEssai)
public:
    bool GetTexteJournal(const QStringList& ACategories, int32_t AIndiceJournal, QString& ATexte) override
    {
        ATexte = QString::fromUtf8(Texte(ACategories, AIndiceJournal));
        return true;
    }
};

// Journals of the given sizes from the generator.
QList<QByteArray> Generer(const QList<int>& ANombres, const QStringList& AOptions = {})
{
    QTemporaryDir dossier;
    QStringList arguments{QStringLiteral(GENERATEUR_JOURNAUX), dossier.path()};
    for (int n : ANombres) arguments << QString::number(n);
    arguments << AOptions;
    QProcess p;
    p.start(QStringLiteral("python3"), arguments);
    EXPECT_TRUE(p.waitForFinished(30000)) << "le générateur ne répond pas";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QList<QByteArray> textes;
    for (int i = 0; i < ANombres.size(); ++i) {
        QFile f(QDir(dossier.path()).filePath(QStringLiteral("journal_%1.xml").arg(i)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        textes << f.readAll();
    }
    return textes;
}

QString Evenement(const QString& AContenu)
{
    return QStringLiteral("<ROOT><JOURNALSUIVANT>false</JOURNALSUIVANT><EVENTS><EVENT>%1</EVENT></EVENTS></ROOT>").arg(AContenu);
}

struct TEtatFrame
{
    int32_t Lignes;
    QString Page;
    bool Precedent;
    bool Suivant;
};

TEtatFrame Etat(const TFrameJournalDesEvenements& AFrame)
{
    return {AFrame.PageCourante().AvecDocument() ? AFrame.PageCourante().Nombre() : 0, AFrame.LabelIndex->text(),
            AFrame.BtnPrecedent->isEnabled(), AFrame.BtnSuivant->isEnabled()};
}

void AttendreEtat(const TFrameJournalDesEvenements& AFrame, TEtatFrame AAttendu)
{
    const TEtatFrame e = Etat(AFrame);
    EXPECT_EQ(e.Lignes, AAttendu.Lignes);
    EXPECT_EQ(e.Page, AAttendu.Page);
    EXPECT_EQ(e.Precedent, AAttendu.Precedent);
    EXPECT_EQ(e.Suivant, AAttendu.Suivant);
    EXPECT_EQ(AFrame.ListeEvenements->GetRowCount(), AAttendu.Lignes + 1);
}

// A class that the metainfo names but that is no journal event: never made from a journal.
class TObjetXmlNonJournal : public TAvecInterfaces<TObjetSerialisable, IFSSerialisableXml>
{
    VW_OBJET_SERIALISABLE(TObjetXmlNonJournal, TObjetSerialisable)
public:
    TObjetXmlNonJournal() : inherited(true) { ++Crees; }
    void SerialiserContenuDansXml(TNoeudDOM) override {}
    void DeserialiserContenuDepuisXml(const TNoeudDOM&) override {}
    static inline int Crees = 0;
};

class TEvenementJournalEssai : public TAvecInterfaces<TObjetSerialisable, IFSSerialisableXml, IEvenementJournal>
{
    VW_OBJET_SERIALISABLE(TEvenementJournalEssai, TObjetSerialisable)
public:
    TEvenementJournalEssai() : inherited(true) {}
    void SerialiserContenuDansXml(TNoeudDOM) override {}
    void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) override { FNom = AElement.GetAttribute("Nom"); }
    QString GetTexte() override { return QStringLiteral("Base %1 ouverte").arg(FNom); }
    QString FNom;
};

} // namespace

TEST(JournalDesEvenements, PagesGatherWholeJournalsUpTo500EventsAndAreRemembered)
{
    const RefPtr<TSourceJournalEssai> source(NewObject<TSourceJournalEssai>());
    // one journal of 800: one page of 800 rows, the last
    source->Textes = Generer({800});
    TFrameJournalDesEvenements frame(nullptr);
    frame.Initialiser(source.Get(), {QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
    AttendreEtat(frame, {800, "1", false, false});
    EXPECT_EQ(source->Categories, QStringList{"HIST"});

    // 300, 150 and 100: the first page takes 450, the second starts at the third journal
    source->Textes = Generer({300, 150, 100});
    frame.BtnRafraichirClick();
    AttendreEtat(frame, {450, "1", false, true});
    EXPECT_EQ(frame.PageCourante().DebutsPages(), (QList<int32_t>{0, 2}));
    // newest first: the last event of the first journal
    EXPECT_EQ(frame.TexteCellule(0, TypeColonneListeEvenements::colMessage), "Évènement 0 du journal 0");
    EXPECT_EQ(frame.TexteCellule(449, TypeColonneListeEvenements::colMessage), "Évènement 449 du journal 1");
    EXPECT_EQ(frame.TexteCellule(450, TypeColonneListeEvenements::colMessage), "");

    frame.BtnSuivantClick();
    AttendreEtat(frame, {100, "2", true, false});
    EXPECT_EQ(frame.TexteCellule(0, TypeColonneListeEvenements::colMessage), "Évènement 450 du journal 2");
    source->Questions.clear();
    frame.BtnPrecedentClick();
    AttendreEtat(frame, {450, "1", false, true});
    // going back stops at the known start of the next page
    EXPECT_EQ(source->Questions, (QList<int32_t>{0, 1}));

    frame.BtnSuivantClick();
    frame.BtnRafraichirClick();
    AttendreEtat(frame, {450, "1", false, true});
    EXPECT_EQ(frame.PageCourante().DebutsPages(), (QList<int32_t>{0, 2}));
    EXPECT_EQ(frame.PageCourante().Page(), 0);

    // empty journals in between are passed over
    source->Textes = Generer({200, 0, 100});
    frame.BtnRafraichirClick();
    AttendreEtat(frame, {300, "1", false, false});
}

TEST(JournalDesEvenements, CellsAndHintsOfAnEvent)
{
    TObjetXmlNonJournal::DeclarerMetaInfoClasse();
    TEvenementJournalEssai::DeclarerMetaInfoClasse();
    struct TCas
    {
        const char* Contenu;
        TypeColonneListeEvenements Colonne;
        const char* Cellule;
        const char* Hint;
    };
    using C = TypeColonneListeEvenements;
    const TCas cas[] = {
        {"<STATUT>0</STATUT>", C::colNiveau, "EvenementInformation", "Information"},
        {"<STATUT>1</STATUT>", C::colNiveau, "EvenementAvertissement", "Avertissement"},
        {"<STATUT>2</STATUT>", C::colNiveau, "EvenementErreur", "Erreur"},
        {"<STATUT>3</STATUT>", C::colNiveau, "", ""},
        {"<DATE>hier soir</DATE>", C::colDate, "???", "???"},
        {"<MESSAGE>x</MESSAGE>", C::colDate, "", ""},
        {"<CATEGORIE>HIST</CATEGORIE><CATEGORIE>SECURITE</CATEGORIE>", C::colCategorie, "SECURITE", "SECURITE"},
        {"<MESSAGE>Ligne 1&#13;&#10;Ligne 2</MESSAGE>", C::colMessage, "Ligne 1 Ligne 2", "Ligne 1\r\nLigne 2"},
        // a registered journal event gives its own text
        {"<MESSAGE>brut</MESSAGE>", C::colMessage, "brut", "brut"},
    };
    const RefPtr<TSourceJournalEssai> source(NewObject<TSourceJournalEssai>());
    TFrameJournalDesEvenements frame(nullptr);
    for (const TCas& c : cas) {
        source->Textes = {Evenement(QString::fromUtf8(c.Contenu)).toUtf8()};
        frame.Initialiser(source.Get(), {}, nullptr, nullptr, nullptr);
        ASSERT_EQ(frame.PageCourante().Nombre(), 1) << c.Contenu;
        EXPECT_EQ(frame.TexteCellule(0, c.Colonne), QString::fromUtf8(c.Cellule)) << c.Contenu;
        EXPECT_EQ(frame.ListeEvenementsSurAccederHint(0, c.Colonne), QString::fromUtf8(c.Hint)) << c.Contenu;
    }
    // a valid date shows in the locale's form, not as sent
    source->Textes = {Evenement("<DATE>2026-12-31T08:00:00.000+01:00</DATE>").toUtf8()};
    frame.Initialiser(source.Get(), {}, nullptr, nullptr, nullptr);
    EXPECT_NE(frame.TexteCellule(0, C::colDate), "???");
    EXPECT_FALSE(frame.TexteCellule(0, C::colDate).isEmpty());

    // the message names a class: a journal event is made, any other class is not
    source->Textes = {QStringLiteral("<ROOT><EVENTS><EVENT metainfo='TEVENEMENTJOURNALESSAI' Nom='Lycée'><MESSAGE>brut</MESSAGE></EVENT>"
                                     "<EVENT metainfo='TOBJETXMLNONJOURNAL'><MESSAGE>texte du serveur</MESSAGE></EVENT></EVENTS></ROOT>")
                          .toUtf8()};
    frame.Initialiser(source.Get(), {}, nullptr, nullptr, nullptr);
    EXPECT_EQ(frame.TexteCellule(1, C::colMessage), "Base Lycée ouverte");
    EXPECT_EQ(frame.TexteCellule(0, C::colMessage), "texte du serveur");
    EXPECT_EQ(TObjetXmlNonJournal::Crees, 0);

    // an HTML message shows as HTML in its hint, 700 pixels wide
    source->Textes = {Evenement("<MESSAGE>&lt;!doctype html&gt;&lt;p&gt;Erreur&lt;/p&gt;</MESSAGE>").toUtf8()};
    frame.Initialiser(source.Get(), {}, nullptr, nullptr, nullptr);
    const QString hint = frame.ListeEvenementsSurAccederHint(0, C::colMessage);
    EXPECT_NE(hint, "<!doctype html><p>Erreur</p>");
    EXPECT_TRUE(hint.contains("<!doctype html><p>Erreur</p>"));
    EXPECT_TRUE(frame.ListeEvenementsSurForcerHint(C::colMessage));
    EXPECT_TRUE(frame.ListeEvenementsSurForcerHint(C::colNiveau));
    EXPECT_FALSE(frame.ListeEvenementsSurForcerHint(C::colDate));

    // a single category hides its column
    EXPECT_TRUE(frame.ColonneAffichee(C::colCategorie));
    frame.Initialiser(source.Get(), {QStringLiteral("SECURITE")}, nullptr, nullptr, nullptr);
    EXPECT_FALSE(frame.ColonneAffichee(C::colCategorie));
    EXPECT_FALSE(frame.ListeEvenements->EstColonneAffichee("Categorie"));
    EXPECT_TRUE(frame.ListeEvenements->EstColonneAffichee("Message"));
    frame.Initialiser(source.Get(), {QStringLiteral("SECURITE"), QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
    EXPECT_TRUE(frame.ListeEvenements->EstColonneAffichee("Categorie"));
}

// The dates of a page are shown in the local zone as Qt's own conversion gives them, read again
// at each page load: across summer time changes, before 1970, with milliseconds, whatever the zone.
TEST(JournalDesEvenements, DatesShowTheLocalTimeOfTheZoneReadAtTheLoad)
{
    const QByteArray avant = qgetenv("TZ");
    const bool avecAvant = qEnvironmentVariableIsSet("TZ");
    const auto remettre = qScopeGuard([&] {
        if (avecAvant)
            qputenv("TZ", avant);
        else
            qunsetenv("TZ");
        TexteEvenementJournal::LireFuseauLocal();
    });
    const char* fuseaux[] = {"UTC", "Europe/Paris", "America/Sao_Paulo", "Asia/Kathmandu", "CET-1CEST,M3.5.0,M10.5.0/3"};
    const char* moments[] = {"2026-03-29T00:59:59.999Z", "2026-03-29T01:00:00.000Z", "2026-10-25T00:30:00.250Z",
                             "2026-10-25T01:30:00.000+00:00", "2026-12-31T08:00:00.000+01:00", "1969-07-20T20:17:40Z",
                             "2100-06-30T23:59:59.500-05:30"};
    const QLocale locale(QLocale::French, QLocale::France);
    const RefPtr<TSourceJournalEssai> source(NewObject<TSourceJournalEssai>());
    for (const char* fuseau : fuseaux) {
        qputenv("TZ", fuseau);
        for (const char* moment : moments) {
            SCOPED_TRACE(std::string(fuseau) + " " + moment);
            const QDateTime d = QDateTime::fromString(QString::fromLatin1(moment), Qt::ISODateWithMs);
            ASSERT_TRUE(d.isValid());
            source->Textes = {Evenement(QStringLiteral("<DATE>%1</DATE>").arg(QLatin1String(moment))).toUtf8()};
            TPageJournalEvenements page;
            ASSERT_TRUE(page.Charger(source.Get(), {}));
            // ours first: Qt's conversion reads the zone again itself
            const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
            const QString heure = TexteEvenementJournal::HeureLocale(d).toString(format);
            const QString cellule = TexteEvenementJournal::Date(page.Evenement(0));
            EXPECT_EQ(heure, d.toLocalTime().toString(format));
            EXPECT_EQ(cellule, locale.toString(d.toLocalTime(), QLocale::ShortFormat));
        }
    }
}

// A category asked for is read whole: its column is widened to it in the list's font, never
// narrower than its own width.
TEST(JournalDesEvenements, TheCategoryColumnShowsTheCategoriesAskedForWhole)
{
    const RefPtr<TSourceJournalEssai> source(NewObject<TSourceJournalEssai>());
    source->Textes = Generer({3});
    TFrameJournalDesEvenements frame(nullptr);
    const auto largeur = [&](const QStringList& ACategories) {
        frame.Initialiser(source.Get(), ACategories, nullptr, nullptr, nullptr);
        return frame.ListeEvenements->GetLargeurColonne(QStringLiteral("Categorie"));
    };
    const QFontMetrics mesure(frame.ListeEvenements->Liste()->font());
    EXPECT_EQ(largeur({}), 60);
    EXPECT_EQ(largeur({QStringLiteral("HIST"), QStringLiteral("MAIL")}), std::max(60, mesure.horizontalAdvance("MAIL") + 10));
    EXPECT_GE(largeur({QStringLiteral("HIST"), QStringLiteral("SECURITE")}), mesure.horizontalAdvance("SECURITE") + 10);
    // a name the server would make up does not push the message away
    EXPECT_LE(largeur({QString(200, u'W'), QStringLiteral("HIST")}), 160);
}

TEST(JournalDesEvenements, ColumnsThatFitShowNoHorizontalThumb)
{
    // the message column fills what the others leave: nothing to scroll across, whatever range the
    // bar had while the frame was narrower and whether the rows ask for the vertical bar; a frame
    // too narrow for the columns still scrolls
    const RefPtr<TSourceJournalEssai> source(NewObject<TSourceJournalEssai>());
    struct TCas
    {
        int Evenements;
        int Largeur;
        bool Deborde;
    };
    for (const TCas c : {TCas{3, 760, false}, TCas{400, 760, false}, TCas{400, 1000, false}, TCas{3, 500, true}}) {
        source->Textes = Generer({c.Evenements});
        TFrameJournalDesEvenements frame(nullptr);
        frame.resize(c.Largeur, 300);
        frame.Initialiser(source.Get(), {QStringLiteral("HIST"), QStringLiteral("MAIL")}, nullptr, nullptr, nullptr);
        frame.grab();
        TVelloriaListe* grille = frame.ListeEvenements->Liste();
        int32_t colonnes = 0;
        for (int32_t i = 0; i < grille->ColCount(); ++i) colonnes += grille->ColWidth(i);
        const std::string cas = std::to_string(c.Evenements) + " / " + std::to_string(c.Largeur);
        ASSERT_EQ(colonnes > grille->width(), c.Deborde) << cas << ": " << colonnes << " in " << grille->width();
        const TVWScrollBar* barre = frame.ListeEvenements->AscenseurH()->ScrollBar();
        EXPECT_EQ(barre->isEnabled(), c.Deborde) << cas;
        EXPECT_EQ(barre->maximum() > barre->minimum(), c.Deborde) << cas;
    }
}

TEST(JournalDesEvenements, AnUnreadableJournalLeavesAnEmptyListWithoutPaging)
{
    QByteArray profond;
    for (int i = 0; i < 300; ++i) profond += "<A>";
    const QList<QByteArray> illisibles = {
        "<ROOT><EVENTS><EVENT>",                                                     // cut short
        "<!DOCTYPE ROOT [<!ENTITY e 'x'>]><ROOT><EVENTS><EVENT><MESSAGE>&e;</MESSAGE></EVENT></EVENTS></ROOT>",
        "<ROOT><EVENTS>" + profond + "</EVENTS></ROOT>",                             // too deep
        "<AUTRE><EVENTS><EVENT/></EVENTS></AUTRE>",                                   // not a journal
        "",
    };
    // read from the journals' documents, and from their texts
    const RefPtr<TSourceJournalEssai> sources[] = {NewObject<TSourceJournalEssai>(), NewObject<TSourceTexteJournalEssai>()};
    // 256 levels are still read
    QByteArray limite = "<ROOT><EVENTS><EVENT><MESSAGE>";
    for (int i = 0; i < 252; ++i) limite += "<B>";
    for (int i = 0; i < 252; ++i) limite += "</B>";
    limite += "</MESSAGE></EVENT></EVENTS></ROOT>";
    QByteArray tropProfond = limite;
    tropProfond.replace("<MESSAGE>", "<MESSAGE><B>").replace("</MESSAGE>", "</B></MESSAGE>");
    for (const RefPtr<TSourceJournalEssai>& source : sources) {
        TFrameJournalDesEvenements frame(nullptr);
        for (const QByteArray& texte : illisibles + QList<QByteArray>{tropProfond}) {
            source->Textes = Generer({300, 300});
            // the second journal unreadable: the page has no document at all
            source->Textes[1] = texte;
            frame.Initialiser(source.Get(), {}, nullptr, nullptr, nullptr);
            frame.BtnSuivantClick();
            AttendreEtat(frame, {0, "", false, false});
            EXPECT_FALSE(frame.PageCourante().AvecDocument());
        }
        source->Textes = {limite};
        frame.Initialiser(source.Get(), {}, nullptr, nullptr, nullptr);
        AttendreEtat(frame, {1, "1", false, false});
    }
    EXPECT_FALSE(LireDocumentJournal(limite).EstNil());
    EXPECT_TRUE(LireDocumentJournal(tropProfond).EstNil());
    // over 64 MiB is refused before it is parsed
    QByteArray enorme = "<ROOT><EVENTS><EVENT><MESSAGE>";
    enorme += QByteArray(LimitesJournalEvenements::TailleMaxDocument, 'x');
    enorme += "</MESSAGE></EVENT></EVENTS></ROOT>";
    EXPECT_TRUE(LireDocumentJournal(enorme).EstNil());
}

// A journal the server sends as text is already decoded: whatever encoding its declaration names,
// its characters are read as they are; a declaration left open is no journal.
TEST(JournalDesEvenements, AJournalSentAsTextIsReadWhateverItsDeclarationSays)
{
    const QString corps = QStringLiteral("<ROOT><EVENTS><EVENT><MESSAGE>Élève créé</MESSAGE></EVENT></EVENTS></ROOT>");
    const struct
    {
        QString Texte;
        const char* Message;   // nullptr: unreadable
    } cas[] = {
        {corps, "Élève créé"},
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + corps, "Élève créé"},
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n") + corps, "Élève créé"},
        {QStringLiteral("<?xml version=\"1.0\"") + corps, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Texte.toStdString());
        const TDocumentDOM document = LireDocumentJournal(c.Texte);
        if (!c.Message) {
            EXPECT_TRUE(document.EstNil());
            continue;
        }
        ASSERT_FALSE(document.EstNil());
        EXPECT_EQ(TXMLUtils::ValeurTexte(document.DocumentElement(), QStringLiteral("EVENTS/EVENT/MESSAGE"), QString()),
                  QString::fromUtf8(c.Message));
    }
}

// A journal's events are the EVENT children, outside any namespace, of every EVENTS child of the
// root outside any namespace, in document order: as the selection "EVENTS/EVENT" gives them.
TEST(JournalDesEvenements, TheEventsOfAJournalAreThoseOfEveryEventsList)
{
    const struct
    {
        const char* Journal;
        const char* Messages;   // newest first
    } cas[] = {
        {"<ROOT><EVENTS><EVENT><MESSAGE>1</MESSAGE></EVENT>t<!--c--><X/><EVENT><MESSAGE>2</MESSAGE></EVENT></EVENTS>"
         "<AUTRE><EVENTS><EVENT><MESSAGE>non</MESSAGE></EVENT></EVENTS></AUTRE>"
         "<EVENTS><EVENT><MESSAGE>3</MESSAGE><EVENT><MESSAGE>non</MESSAGE></EVENT></EVENT></EVENTS></ROOT>",
         "3,2,1"},
        {"<ROOT xmlns:p='urn:p'><EVENTS xmlns='urn:d'><EVENT><MESSAGE>non</MESSAGE></EVENT></EVENTS>"
         "<p:EVENTS><EVENT><MESSAGE>non</MESSAGE></EVENT></p:EVENTS>"
         "<EVENTS><p:EVENT><MESSAGE>non</MESSAGE></p:EVENT><EVENT xmlns=''><MESSAGE>1</MESSAGE></EVENT>"
         "<EVENT xmlns='urn:d'><MESSAGE>non</MESSAGE></EVENT></EVENTS></ROOT>",
         "1"},
        {"<ROOT><EVENT><MESSAGE>non</MESSAGE></EVENT><EVENTS/></ROOT>", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Journal);
        // read from the journal's document, and from its text
        const RefPtr<TSourceJournalEssai> sources[] = {NewObject<TSourceJournalEssai>(), NewObject<TSourceTexteJournalEssai>()};
        for (const RefPtr<TSourceJournalEssai>& source : sources) {
            source->Textes = {QByteArray(c.Journal)};
            TPageJournalEvenements page;
            ASSERT_TRUE(page.Charger(source.Get(), {}));
            QStringList messages;
            for (int32_t r = 0; r < page.Nombre(); ++r)
                messages << TXMLUtils::ValeurTexte(page.Evenement(r), QStringLiteral("MESSAGE"), QString());
            EXPECT_EQ(messages.join(u','), QString::fromUtf8(c.Messages));
        }
    }
}

// The data server's page checks and counts each journal from its text without making its tree, and
// makes the events of the rows asked for from their bytes: whatever the journals hold, every page
// and every row is what the journals' documents give, rows asked for in any order.
TEST(JournalDesEvenements, AJournalReadFromItsTextShowsWhatItsDocumentShows)
{
    TEvenementJournalEssai::DeclarerMetaInfoClasse();
    const QByteArray varie =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT a=\"x>y\">\n<JOURNALSUIVANT>true</JOURNALSUIVANT>\n"
        "<EVENTS>\n <EVENT k='1>2' l=\"a&gt;b\"><MESSAGE>A &amp; B &#233;</MESSAGE><STATUT>1</STATUT>"
        "<DATE>2026-12-31T08:00:00.000+01:00</DATE></EVENT>\n <!-- <EVENT><MESSAGE>non</MESSAGE></EVENT> -->\n <EVENT/>"
        "<EVENT><MESSAGE><![CDATA[<b>x</b> </EVENT>]]></MESSAGE><CATEGORIE>A</CATEGORIE><CATEGORIE>B</CATEGORIE></EVENT>"
        "<?pi <EVENT>?><EVENT metainfo='TEVENEMENTJOURNALESSAI' Nom='Lycée'><MESSAGE>brut</MESSAGE></EVENT>"
        "<EVENT><MESSAGE>ligne 1&#13;&#10;ligne 2</MESSAGE><DATE>hier</DATE><STATUT>3</STATUT></EVENT>"
        "<EVENT><MESSAGE>&lt;!DOCTYPE HTML&gt;&lt;p&gt;x&lt;/p&gt;</MESSAGE><X><EVENT><MESSAGE>dedans</MESSAGE></EVENT></X></EVENT>"
        "</EVENTS><EVENTS><EVENT><MESSAGE>seconde liste</MESSAGE></EVENT></EVENTS><EVENT><MESSAGE>non</MESSAGE></EVENT>\n</ROOT>\n";
    const QByteArray vide = "<ROOT><JOURNALSUIVANT>true</JOURNALSUIVANT><EVENTS>  </EVENTS></ROOT>";
    const QByteArray dernier = "<ROOT><JOURNALSUIVANT>false</JOURNALSUIVANT><EVENTS><EVENT><MESSAGE>ancien</MESSAGE></EVENT></EVENTS></ROOT>";
    const QByteArray espaces =
        "<ROOT xmlns:p='urn:p'><JOURNALSUIVANT>true</JOURNALSUIVANT><EVENTS><EVENT><MESSAGE>1</MESSAGE></EVENT>"
        "<p:EVENT><MESSAGE>non</MESSAGE></p:EVENT><EVENT><p:MESSAGE>2</p:MESSAGE></EVENT></EVENTS></ROOT>";
    const QByteArray espacesInternes =
        "<ROOT><JOURNALSUIVANT>true</JOURNALSUIVANT><EVENTS><EVENT><q:MESSAGE xmlns:q='urn:q'>a</q:MESSAGE>"
        "<MESSAGE xmlns='urn:d'>b</MESSAGE><CATEGORIE>C</CATEGORIE></EVENT><EVENT><z:MESSAGE>c</z:MESSAGE><MESSAGE>d</MESSAGE>"
        "</EVENT></EVENTS></ROOT>";
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ROOT><JOURNALSUIVANT>true</JOURNALSUIVANT>"
                              "<EVENTS><EVENT><MESSAGE>\xc3\x89l\xc3\xa8ve</MESSAGE></EVENT></EVENTS></ROOT>";
    // an attribute with a prefix on the root is inherited by the events, as a namespace is
    const QByteArray preserve = "<ROOT xml:space='preserve'><JOURNALSUIVANT>true</JOURNALSUIVANT><EVENTS><EVENT> <MESSAGE>x</MESSAGE> "
                                "</EVENT></EVENTS></ROOT>";
    const QByteArray marque = "\xef\xbb\xbf" + latin1;
    const QList<QList<QByteArray>> cas = {
        Generer({300, 150, 100}), Generer({700, 20}), {varie, vide, dernier}, {espaces, varie, dernier}, {espacesInternes, dernier},
        {latin1, dernier}, {marque, dernier}, {preserve, dernier}, {varie, "<ROOT><EVENTS><EVENT>"}, {vide, vide, dernier},
        {"<ROOT>&inconnue;</ROOT>"},
    };
    const auto ligne = [](const TPageJournalEvenements& APage, int32_t ARang) {
        const TNoeudDOM e = APage.Evenement(ARang);
        return QStringList{e ? e.Xml() : QString(), TexteEvenementJournal::Date(e), TexteEvenementJournal::NomImageNiveau(e),
                           TexteEvenementJournal::HintNiveau(e), TexteEvenementJournal::Categorie(e),
                           TexteEvenementJournal::MessageCellule(e), TexteEvenementJournal::HintMessage(e)};
    };
    for (int k = 0; k < cas.size(); ++k) {
        SCOPED_TRACE(k);
        const RefPtr<TSourceJournalEssai> arbre(NewObject<TSourceJournalEssai>());
        const RefPtr<TSourceJournalEssai> texte(NewObject<TSourceTexteJournalEssai>());
        arbre->Textes = texte->Textes = cas[k];
        arbre->EnTexte = true;
        TPageJournalEvenements pageArbre, pageTexte;
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(pageTexte.Charger(texte.Get(), {}), pageArbre.Charger(arbre.Get(), {}));
            EXPECT_EQ(pageTexte.AvecDocument(), pageArbre.AvecDocument());
            ASSERT_EQ(pageTexte.Nombre(), pageArbre.Nombre());
            EXPECT_EQ(pageTexte.DebutsPages(), pageArbre.DebutsPages());
            EXPECT_EQ(pageTexte.NbJournauxLus(), pageArbre.NbJournauxLus());
            EXPECT_EQ(pageTexte.Interrompue(), pageArbre.Interrompue());
            // the oldest rows first, then every third from the top, then all: blocks made out of order
            const int32_t n = pageArbre.Nombre();
            QList<int32_t> rangs;
            for (int32_t r = n; r-- > std::max(0, n - 5);) rangs << r;
            for (int32_t r = 0; r < n; r += 3) rangs << r;
            for (int32_t r = -1; r <= n; ++r) rangs << r;
            for (int32_t r : rangs) ASSERT_EQ(ligne(pageTexte, r), ligne(pageArbre, r)) << "rang " << r;
            const bool suivante = pageArbre.PageSuivante();
            EXPECT_EQ(pageTexte.PageSuivante(), suivante);
            if (!suivante) break;
        }
    }
    // the declaration after a byte-order mark is left out too: the text is already decoded
    for (const QByteArray& journal : {latin1, marque}) {
        const RefPtr<TSourceJournalEssai> texte(NewObject<TSourceTexteJournalEssai>());
        texte->Textes = {journal, dernier};
        TPageJournalEvenements page;
        page.Charger(texte.Get(), {});
        ASSERT_GE(page.Nombre(), 1);
        EXPECT_EQ(TexteEvenementJournal::MessageCellule(page.Evenement(0)), QStringLiteral("Élève"));
    }
}

// Events of several journals are built together for their rows, but never into one text larger
// than a readable document: those that would take it past are built alone, with the same rows.
TEST(JournalDesEvenements, EventsTooBigTogetherAreBuiltWithoutATextPastTheLimit)
{
    // three journals; the second and the third each hold one event of 0.6 times the limit, made of
    // short elements as a server's large event would be
    const qsizetype tailleGrand = LimitesJournalEvenements::TailleMaxDocument / 5 * 3;
    const QByteArray element = "<X>" + QByteArray(1000, 'a') + "</X>";
    const auto grand = [&](const char* AMessage) {
        QByteArray t = "<ROOT><JOURNALSUIVANT>true</JOURNALSUIVANT><EVENTS><EVENT><MESSAGE>" + QByteArray(AMessage) + "</MESSAGE>";
        t.reserve(tailleGrand + 200);
        while (t.size() < tailleGrand) t += element;
        return t + "</EVENT></EVENTS></ROOT>";
    };
    const RefPtr<TSourceJournalEssai> source(NewObject<TSourceTexteJournalEssai>());
    source->Textes = {"<ROOT><JOURNALSUIVANT>true</JOURNALSUIVANT><EVENTS><EVENT><MESSAGE>a</MESSAGE></EVENT>"
                      "<EVENT><MESSAGE>b</MESSAGE></EVENT></EVENTS></ROOT>",
                      grand("c"), grand("d")};
    TPageJournalEvenements page;
    ASSERT_TRUE(page.Charger(source.Get(), {}));
    source->Textes.clear();
    ASSERT_EQ(page.Nombre(), 4);
    QStringList messages;
    const int64_t plusGrande = PlusGrandeAllocation([&] {
        for (int32_t r = 0; r < page.Nombre(); ++r) messages << TexteEvenementJournal::MessageCellule(page.Evenement(r));
    });
    EXPECT_EQ(messages.join(u','), QStringLiteral("b,a,c,d"));
    const int32_t elements = page.Evenement(2).SelectNodes(QStringLiteral("X")).Length();
    EXPECT_GT(elements, 30000);
    EXPECT_EQ(page.Evenement(3).SelectNodes(QStringLiteral("X")).Length(), elements);
    // no text held both large events (the parser's own buffer for one of them is below that)
    if (plusGrande >= 0) EXPECT_LT(plusGrande, 2 * tailleGrand);
}

TEST(JournalDesEvenements, ASourceThatAlwaysSaysMoreStopsAtTheCap)
{
    const RefPtr<TSourceJournalEssai> source(NewObject<TSourceJournalEssai>());
    source->SansFin = true;
    {
        TFrameJournalDesEvenements frame(nullptr);
        frame.Initialiser(source.Get(), {}, nullptr, nullptr, nullptr);
        EXPECT_EQ(source->Questions.size(), LimitesJournalEvenements::NbJournauxMaxParPage);
        EXPECT_TRUE(frame.PageCourante().Interrompue());
        // what was read is shown, and the next page goes on after it
        AttendreEtat(frame, {0, "1", false, true});
        source->Questions.clear();
        frame.BtnSuivantClick();
        EXPECT_EQ(source->Questions.value(0), 50);
    }
    // a slow server: the 5 seconds come first
    int64_t maintenant = 0;
    source->Questions.clear();
    TFrameJournalDesEvenements frame(nullptr, [&] { return maintenant += 400; });
    frame.Initialiser(source.Get(), {}, nullptr, nullptr, nullptr);
    EXPECT_LT(source->Questions.size(), 15);
    EXPECT_GT(source->Questions.size(), 5);
    EXPECT_TRUE(frame.PageCourante().Interrompue());
}

TEST(JournalDesEvenements, WithoutASourceNothingIsAsked)
{
    TFrameJournalDesEvenements frame(nullptr);
    AttendreEtat(frame, {0, "", false, false});
    frame.BtnSuivantClick();
    frame.BtnRafraichirClick();
    AttendreEtat(frame, {0, "", false, false});
}

// The console's own journal, kept with its archives in a folder of its own, read by the viewer as
// any source: every event of the category once, newest first across the pages.
TEST(JournalDesEvenements, TheConsolesOwnJournalIsReadPageByPageNewestFirst)
{
    QTemporaryDir dossier;
    // archives of 150 events, so that a few hundred events make several journals
    using T = TAdminServeurJournalEvenement;
    const RefPtr<T> journal(NewObject<T>(dossier.path(), QString(), QLatin1String(T::NomSousDossier), QLatin1String(T::ModeleNomArchive),
                                         QLatin1String(T::NomFichierJournal), 150, T::NbJournauxMax, T::TailleMaxFichier));
    constexpr int Nombre = 700;
    for (int i = 0; i < Nombre; ++i) {
        journal->AjouterEvenement({QStringLiteral("HIST")}, i % 3, QStringLiteral("Opération %1").arg(i));
        if (i == 300) journal->AjouterEvenement({QStringLiteral("SECURITE")}, 2, QStringLiteral("Connexion refusée"));
    }
    TFrameJournalDesEvenements frame(nullptr);
    frame.Initialiser(journal.Get(), {QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
    QStringList lus;
    for (int page = 0; page < 10; ++page) {
        for (int32_t r = 0; r < frame.PageCourante().Nombre(); ++r) lus << frame.TexteCellule(r, TypeColonneListeEvenements::colMessage);
        if (!frame.BtnSuivant->isEnabled()) break;
        frame.BtnSuivantClick();
    }
    // its archives make more than one page
    EXPECT_GT(frame.PageCourante().Page(), 0);
    lus.removeIf([](const QString& AMessage) { return !AMessage.startsWith(u"Opération "); });
    ASSERT_EQ(lus.size(), Nombre);
    for (int i = 0; i < Nombre; ++i) ASSERT_EQ(lus[i], QStringLiteral("Opération %1").arg(Nombre - 1 - i)) << i;
    EXPECT_TRUE(frame.TexteCellule(0, TypeColonneListeEvenements::colDate) != QLatin1String("???"));
}

// A new frame's list draws on memory a list that went may have left: what it shows is its own,
// whatever the frame before it showed.
TEST(JournalDesEvenements, ANewFrameShowsNothingOfTheFramesBefore)
{
    const RefPtr<TSourceJournalEssai> plein(NewObject<TSourceJournalEssai>());
    plein->Textes = Generer({100});
    const RefPtr<TSourceJournalEssai> vide(NewObject<TSourceJournalEssai>());
    vide->Textes = {QByteArrayLiteral("<ROOT><JOURNALSUIVANT>false</JOURNALSUIVANT><EVENTS/></ROOT>")};
    const auto image = [](ISourceJournalEvenements* ASource) {
        TFrameJournalDesEvenements frame(nullptr);
        frame.resize(1000, 600);
        frame.Initialiser(ASource, {QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
        return frame.grab().toImage();
    };
    (void)image(vide.Get());
    const QImage apresVide = image(vide.Get());
    (void)image(plein.Get());
    const QImage apresPlein = image(vide.Get());
    EXPECT_TRUE(apresPlein == apresVide);
}

TEST(JournalDesEvenements, TheFramePaintsEveryPixelOfItsGroundItself)
{
    // the grounds Qt no longer fills under the client area and the list: drawn over a marking
    // colour, without the window's own ground, none of it is left, whether the list has rows, scrolls
    // or shows its free zone
    const RefPtr<TSourceJournalEssai> source(NewObject<TSourceJournalEssai>());
    struct TCas
    {
        int Evenements;
        int Largeur;
        int Hauteur;
    };
    for (const TCas c : {TCas{100, 1000, 600}, TCas{400, 500, 300}, TCas{0, 640, 360}}) {
        source->Textes = c.Evenements > 0 ? Generer({c.Evenements}) : QList<QByteArray>{QByteArrayLiteral("<pas du xml")};
        TFrameJournalDesEvenements frame(nullptr);
        frame.resize(c.Largeur, c.Hauteur);
        frame.Initialiser(source.Get(), {QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
        (void)frame.grab();
        QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xFF, 0x00, 0xFF));
        frame.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int32_t marques = 0;
        for (int32_t y = 0; y < image.height(); ++y)
            for (int32_t x = 0; x < image.width(); ++x) marques += image.pixel(x, y) == qRgb(0xFF, 0x00, 0xFF);
        EXPECT_EQ(marques, 0) << c.Evenements << " / " << c.Largeur;
    }
}

namespace {

QList<TVWMerePatience*> FenetresAttente(bool AVisiblesSeulement)
{
    QList<TVWMerePatience*> fenetres;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = dynamic_cast<TVWMerePatience*>(w); f && (!AVisiblesSeulement || f->isVisible())) fenetres << f;
    return fenetres;
}

} // namespace

// Every journal of every load is read under one shown wait window, hidden once the load ends. The
// frame shows the window it made again while the foreground form stays the one it was made on; a
// form shown on top gets a window of its own, and when that form goes with its window, the next
// load still shows one.
TEST(JournalDesEvenements, EveryLoadIsReadUnderAWaitWindow)
{
    const int avant = FenetresAttente(false).size();
    const RefPtr<TSourceJournalEssai> source(NewObject<TSourceTexteJournalEssai>());
    source->Textes = Generer({300, 150, 100});
    QList<QList<TVWMerePatience*>> vues;
    source->PendantLecture = [&] { vues << FenetresAttente(true); };
    const auto uneSeuleFenetre = [&](const char* AEtape) -> TVWMerePatience* {
        SCOPED_TRACE(AEtape);
        EXPECT_FALSE(vues.isEmpty());
        TVWMerePatience* premiere = vues.isEmpty() || vues[0].size() != 1 ? nullptr : vues[0][0];
        for (const auto& v : vues) {
            EXPECT_EQ(v.size(), 1);
            if (v.size() == 1) {
                EXPECT_EQ(v[0], premiere);
            }
        }
        EXPECT_TRUE(FenetresAttente(true).isEmpty());
        vues.clear();
        return premiere;
    };
    {
        TFrameJournalDesEvenements frame(nullptr);
        frame.Initialiser(source.Get(), {QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
        ASSERT_EQ(frame.PageCourante().Nombre(), 450);
        TVWMerePatience* premiere = uneSeuleFenetre("première page");
        frame.BtnSuivantClick();
        EXPECT_EQ(uneSeuleFenetre("page suivante"), premiere);
        {
            TVWSkinForm dessus(nullptr, 1);
            dessus.show();
            DefinirFichePrincipale(&dessus);
            const auto sansPrincipale = qScopeGuard([] { DefinirFichePrincipale(nullptr); });
            ASSERT_EQ(GetFichePremierPlan(nullptr), &dessus);
            frame.BtnRafraichirClick();
            TVWMerePatience* surLaFiche = uneSeuleFenetre("sous une fiche au premier plan");
            EXPECT_NE(surLaFiche, premiere);
            EXPECT_EQ(surLaFiche ? surLaFiche->parentWidget() : nullptr, &dessus);
        }
        frame.BtnSuivantClick();
        EXPECT_NE(uneSeuleFenetre("la fiche partie"), nullptr);
    }
    // none is left once the frame is gone
    EXPECT_EQ(FenetresAttente(false).size(), avant);
}

// The wait window a form in front owns serves every frame loading under it, the first one gone or
// not; it goes with the form, and a frame that outlives the form still loads under a window.
TEST(JournalDesEvenements, FramesLoadingUnderOneFormShowItsOneWaitWindow)
{
    const int avant = FenetresAttente(false).size();
    const RefPtr<TSourceJournalEssai> source(NewObject<TSourceTexteJournalEssai>());
    source->Textes = Generer({100});
    QList<QList<TVWMerePatience*>> vues;
    source->PendantLecture = [&] { vues << FenetresAttente(true); };
    const auto uneSeuleFenetre = [&](const char* AEtape) -> TVWMerePatience* {
        SCOPED_TRACE(AEtape);
        const bool une = vues.size() == 1 && vues[0].size() == 1;
        EXPECT_TRUE(une);
        TVWMerePatience* f = une ? vues[0][0] : nullptr;
        EXPECT_TRUE(FenetresAttente(true).isEmpty());
        vues.clear();
        return f;
    };
    auto fiche = std::make_unique<TVWSkinForm>(nullptr, 1);
    fiche->show();
    DefinirFichePrincipale(fiche.get());
    const auto sansPrincipale = qScopeGuard([] { DefinirFichePrincipale(nullptr); });
    QPointer<TVWMerePatience> premiere;
    {
        TFrameJournalDesEvenements frame(nullptr);
        frame.Initialiser(source.Get(), {QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
        premiere = uneSeuleFenetre("premier cadre");
        ASSERT_TRUE(premiere);
        EXPECT_EQ(premiere->parentWidget(), fiche.get());
    }
    EXPECT_TRUE(premiere) << "la fenêtre d'attente part avec sa fiche, pas avec le cadre";
    TFrameJournalDesEvenements second(nullptr);
    second.Initialiser(source.Get(), {QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
    EXPECT_EQ(uneSeuleFenetre("second cadre"), premiere.data());
    DefinirFichePrincipale(nullptr);
    fiche.reset();
    EXPECT_FALSE(premiere);
    EXPECT_EQ(FenetresAttente(false).size(), avant);
    second.BtnRafraichirClick();
    EXPECT_NE(uneSeuleFenetre("la fiche partie"), nullptr);
}

// Events of two journals, each journal within the size a document may have, both together past it:
// every row still shows its event.
TEST(JournalDesEvenements, LargeEventsOfSeveralJournalsAreAllShown)
{
    // texts within the parser's own limit for one text, four of them a little over a quarter of the
    // document limit
    const QByteArray remplissage = "<PAD>" + QByteArray(8'400'000, 'x') + "</PAD>";
    const auto journal = [&](const char* AMessage, bool ASuivant) {
        return "<ROOT><JOURNALSUIVANT>" + QByteArray(ASuivant ? "true" : "false") + "</JOURNALSUIVANT><EVENTS><EVENT><MESSAGE>" +
               QByteArray(AMessage) + "</MESSAGE>" + remplissage.repeated(4) + "</EVENT></EVENTS></ROOT>";
    };
    const RefPtr<TSourceJournalEssai> source(NewObject<TSourceTexteJournalEssai>());
    source->Textes = {journal("récent", true), journal("ancien", false)};
    ASSERT_LT(source->Textes[0].size(), LimitesJournalEvenements::TailleMaxDocument);
    ASSERT_GT(2 * source->Textes[0].size(), LimitesJournalEvenements::TailleMaxDocument);
    TPageJournalEvenements page;
    ASSERT_TRUE(page.Charger(source.Get(), {}));
    ASSERT_EQ(page.Nombre(), 2);
    EXPECT_EQ(TexteEvenementJournal::MessageCellule(page.Evenement(0)), QStringLiteral("récent"));
    EXPECT_EQ(TexteEvenementJournal::MessageCellule(page.Evenement(1)), QStringLiteral("ancien"));
}
