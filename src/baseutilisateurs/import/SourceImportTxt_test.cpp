/*
 * Feeds small delimited texts to TSourceImportTxt and TSourceImportClipboard and compares the
 * columns, values and line numbers that come out. Lire plays a whole import: the source builds its
 * correspondence, a TChampCapture is tied to each column, then the source is rewound and read
 * tuple by tuple. The captures write into the Recu list of the same TLecture, so values, refusals
 * and tuple ends form one ordered trace that a test compares in a single step. The tests on the
 * joined line, the tuple limit and the column cap call the source directly instead.
 */
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "baseutilisateurs/import/SourceImportTxt.h"
#include "core/Stream.h"
#include "core/text/Encoding.h"
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// What the source hands each column, line by line.
class TChampCapture : public TChampImport
{
    VW_CLASS(TChampCapture, TChampImport)
public:
    TChampCapture(const QString& ANom, QStringList& ARecu) : inherited(ANom, false), FRecu(ARecu) {}
    void SetFrom(QString& AVal, TOptionsFormatImportExport*, bool) override
    {
        // Stands in for a field that rejects its value. The throw comes before the append, so the
        // trace gets the message but no "column=value" for it.
        if (AVal == QStringLiteral("refus")) throw EExceptionImportExport(QStringLiteral("refusé"));
        FRecu << FNom + u'=' + AVal;
    }
    QString StrValeur() const override { return {}; }

private:
    QStringList& FRecu;
};

struct TLecture
{
    QStringList Colonnes;
    QStringList Recu;     // "column=value", tuple after tuple, "|" between tuples
    QList<int32_t> Numeros;   // GetNumeroEntreeCourante after each tuple
};

TLecture Lire(TSourceImportTxt& ASource)
{
    TLecture r;
    std::unique_ptr<TCorrespondanceImport> c;
    // Leaves c null when no line remains after the header lines; the return below then gives a
    // reading without tuples.
    ASource.InitialiserCorrespondance(c);
    std::vector<std::unique_ptr<TChampCapture>> champs;
    r.Colonnes = ASource.ChampsSource();
    if (!c) return r;
    for (const QString& col : r.Colonnes) {
        // champs owns the captures for the whole reading, as the correspondence is handed bare
        // pointers.
        champs.push_back(std::make_unique<TChampCapture>(QStringLiteral("c") + col, r.Recu));
        c->Associer(col, champs.back().get());
    }
    // The first line was consumed to count the columns. Rewinding here makes it come out again as
    // the first tuple.
    ASource.InitialiserSource();
    while (ASource.ProchainTupleImport()) {
        // The error is caught per tuple: ImporterTuple has by then consumed the line and raised
        // its counter, so the loop goes on with the next line instead of meeting the same one
        // again.
        try {
            ASource.ImporterTuple(c.get());
        } catch (const EExceptionImportExport& e) {
            r.Recu << e.Message();
        }
        r.Recu << QStringLiteral("|");
        r.Numeros << ASource.GetNumeroEntreeCourante();
    }
    return r;
}

} // namespace

TEST(SourceImportTxt, LignesColonnesEtGuillemets)
{
    struct Cas
    {
        const char* nom;
        const char* texte;
        int32_t entetes;
        QStringList colonnes;
        QStringList recu;
        QList<int32_t> numeros;
    };
    // In the third case "z" is the fourth line, hence numbers 1 then 4, and its missing second
    // value arrives empty. In the sixth, 5 header lines are cut down to the 2 that exist, so
    // nothing is left to read. In the last, the refusal in column 1 also keeps "c2=1" out of the
    // trace.
    const Cas cas[] = {
        {"trois colonnes puis cinq valeurs", "a;b;c\r\n1;2;3;4;5\r\n", 0, {"1", "2", "3"},
         {"c1=a", "c2=b", "c3=c", "|", "c1=1", "c2=2", "c3=3", "|"}, {1, 2}},
        {"une ligne d'en-tête", "Nom;Age\nDupont;30\nDurand;40", 1, {"1", "2"},
         {"c1=Dupont", "c2=30", "|", "c1=Durand", "c2=40", "|"}, {2, 3}},
        {"lignes vides sautées mais comptées", "x;y\n\n\nz\r\r\n\n", 0, {"1", "2"},
         {"c1=x", "c2=y", "|", "c1=z", "c2=", "|"}, {1, 4}},
        {"valeur entre guillemets", "\"a;b\";c\n\"dit \"\"oui\"\"\";d", 0, {"1", "2"},
         {"c1=a;b", "c2=c", "|", "c1=dit \"oui\"", "c2=d", "|"}, {1, 2}},
        {"séparateurs seuls", ";;\n", 0, {"1", "2", "3"}, {"c1=", "c2=", "c3=", "|"}, {1}},
        {"plus d'en-têtes que de lignes", "a\nb", 5, {}, {}, {}},
        {"texte vide", "", 0, {}, {}, {}},
        {"erreur d'un champ, ligne suivante lue", "refus;1\nok;2", 0, {"1", "2"},
         {"refusé", "|", "c1=ok", "c2=2", "|"}, {1, 2}},
    };
    for (const Cas& k : cas) {
        TOptionsFormatImportExport options;
        TBytesStream flux(QByteArray(k.texte));
        TSourceImportTxt source(&flux, u';', k.entetes, &options, TEncoding::UTF8());
        const TLecture r = Lire(source);
        EXPECT_EQ(r.Colonnes, k.colonnes) << k.nom;
        EXPECT_EQ(r.Recu, k.recu) << k.nom;
        EXPECT_EQ(r.Numeros, k.numeros) << k.nom;
        // a second run reads the same
        if (!k.colonnes.isEmpty()) {
            EXPECT_EQ(Lire(source).Recu, k.recu) << k.nom;
        }
    }
}

// The line read stays at hand joined by the separator, the empty lines passed over not replacing it.
TEST(SourceImportTxt, LigneLueRejointe)
{
    TOptionsFormatImportExport options;
    TBytesStream flux(QByteArray("\"a;b\";c\n\n\"x\"\"\";;\n\n"));
    TSourceImportTxt source(&flux, u';', 0, &options, TEncoding::UTF8());
    TCorrespondanceImport correspondance(true);
    source.InitialiserSource();
    // Before any read there are no values to join, and the text is empty.
    EXPECT_EQ(source.StrLigne(), QString());
    source.ImporterTuple(&correspondance);
    // The quotes are gone after splitting: the values "a;b" and "c" join into a text that looks
    // like three.
    EXPECT_EQ(source.StrLigne(), QStringLiteral("a;b;c"));
    source.ImporterTuple(&correspondance);
    EXPECT_EQ(source.StrLigne(), QStringLiteral("x\";;"));
    // Looking for another tuple passes over the trailing empty line without splitting it, so the
    // values behind StrLigne stay those of the last tuple.
    EXPECT_FALSE(source.ProchainTupleImport());
    EXPECT_EQ(source.StrLigne(), QStringLiteral("x\";;"));
}

TEST(SourceImportTxt, EncodagesEtMarques)
{
    // Œ exists in Windows-1252 but not in Latin-1, so the two cannot be confused here.
    const QString attendu = QStringLiteral("Élodie;Gaëlle;Œuvre");
    struct Cas { const char* nom; QByteArray octets; };
    const Cas cas[] = {
        {"UTF-8 avec marque", QByteArray("\xEF\xBB\xBF") + attendu.toUtf8()},
        {"Windows-1252 sans marque", TEncoding::ANSI()->GetBytes(attendu)},
        {"UTF-16 petit-boutiste avec marque", TEncoding::Unicode()->GetPreamble() + TEncoding::Unicode()->GetBytes(attendu)},
        {"UTF-16 gros-boutiste avec marque",
         TEncoding::BigEndianUnicode()->GetPreamble() + TEncoding::BigEndianUnicode()->GetBytes(attendu)},
    };
    for (const Cas& k : cas) {
        TOptionsFormatImportExport options;
        TBytesStream flux(k.octets);
        TSourceImportTxt source(&flux, u';', 0, &options);   // no mark: the ANSI code page
        EXPECT_EQ(Lire(source).Recu, QStringList({"c1=Élodie", "c2=Gaëlle", "c3=Œuvre", "|"})) << k.nom;
    }
    // the same UTF-8 without its mark is read in the ANSI code page
    TOptionsFormatImportExport options;
    TBytesStream flux(attendu.toUtf8());
    TSourceImportTxt source(&flux, u';', 0, &options);
    // É is the two bytes C3 89 in UTF-8, which Windows-1252 reads as Ã and ‰.
    EXPECT_EQ(Lire(source).Recu.value(0), QStringLiteral("c1=Ã‰lodie"));
}

TEST(SourceImportTxt, LimiteDuNombreDeTuples)
{
    QByteArray texte;
    for (int32_t i = 1; i <= 30; ++i) texte += QByteArray::number(i) + "\n";
    TOptionsFormatImportExport options;
    TBytesStream flux(texte);
    TSourceImportTxt source(&flux, u';', 0, &options, TEncoding::UTF8());
    source.SetNombreTuple(10);
    // The source refuses once its counter exceeds the limit: after ten tuples the counter is 10,
    // which still lets the eleventh through.
    EXPECT_EQ(Lire(source).Numeros.size(), 11);
    // past the end: the import error with its text
    std::unique_ptr<TCorrespondanceImport> c;
    source.InitialiserCorrespondance(c);
    source.InitialiserSource();
    for (int32_t i = 0; i < 11; ++i) source.ImporterTuple(c.get());
    try {
        // The twelfth call throws before reading a line, as the counter is then 11.
        source.ImporterTuple(c.get());
        ADD_FAILURE();
    } catch (const EExceptionImportExport& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Import demandé après fin des données"));
    }
}

TEST(SourceImportTxt, UneLigneDeSeparateursNeDonnePasPlusDeColonnesQuUnTableur)
{
    TOptionsFormatImportExport options;
    // 200000 separators delimit 200001 values, far above the cap of 16384 columns.
    TBytesStream flux(QByteArray(200000, ';') + "\nfin");
    TSourceImportTxt source(&flux, u';', 0, &options, TEncoding::UTF8());
    std::unique_ptr<TCorrespondanceImport> c;
    source.InitialiserCorrespondance(c);
    EXPECT_EQ(c->NbChampsSources(), TSourceImportTxt::NbMaxColonnes);
    EXPECT_EQ(source.GetNbChampsSources(), TSourceImportTxt::NbMaxColonnes);
}

TEST(SourceImportTxt, PressePapiers)
{
    TOptionsFormatImportExport options;
    TSourceImportClipboard source(u'\t', 1, &options, [] { return QStringLiteral("Nom\tPrénom\r\nÉluard\tPaul\r\n"); });
    EXPECT_EQ(Lire(source).Recu, QStringList({"c1=Éluard", "c2=Paul", "|"}));
    // An empty text writes no bytes to the memory stream, so there are no lines and no columns.
    TSourceImportClipboard vide(u'\t', 0, &options, [] { return QString(); });
    const TLecture r = Lire(vide);
    EXPECT_TRUE(r.Colonnes.isEmpty());
    EXPECT_TRUE(r.Numeros.isEmpty());
    // the system clipboard when no provider is given
    QGuiApplication::clipboard()->setText(QStringLiteral("a;b"));
    TSourceImportClipboard systeme(u';', 0, &options);
    const QString texte = QGuiApplication::clipboard()->text();
    // Checked only if the system clipboard gives the text back, which a session without a usable
    // clipboard or another program can prevent.
    if (texte == QStringLiteral("a;b")) {
        EXPECT_EQ(Lire(systeme).Colonnes, QStringList({"1", "2"}));
    }
}
