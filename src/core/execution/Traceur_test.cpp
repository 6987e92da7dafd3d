// Structured text tracers: line layout, paragraphs, byte-order mark, file or memory output.
#include "core/execution/Traceur.h"
#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {
using TraceurPtr = std::unique_ptr<TCustomTraceur, FreeObjectDeleter>;

// Only for a tracer whose output is memory, as the cast is not checked. data() gives the whole
// buffer, whatever the write position.
QByteArray Contenu(TCustomTraceur& ATraceur)
{
    return static_cast<QBuffer*>(ATraceur.Stream())->data();
}

const QByteArray Bom("\xEF\xBB\xBF");
} // namespace

TEST(Traceur, ParagraphsIndentTheirLines)
{
    TraceurPtr t(NewObject<TTraceurTexte>());
    ASSERT_TRUE(t->EnMemoire());
    QStringList annonces;
    t->SetOnTraceChangeEvent([&](TCustomTraceur* ASender, const QString& ALigne) {
        EXPECT_EQ(ASender, t.get());
        annonces.append(ALigne);
    });
    EXPECT_EQ(t->TracerDebutParagraphe("EHLO"), QStringLiteral("EHLO\r\n"));
    // One call, two lines: each is indented by the level the paragraph opened.
    EXPECT_EQ(t->TracerChaine("250-ok\r\n250 fin"), QStringLiteral("  250-ok\r\n  250 fin\r\n"));
    EXPECT_EQ(t->TracerAttribut("Port", "587"), QStringLiteral("  Port = 587\r\n"));
    EXPECT_EQ(t->TracerChaine("%d octets", {12}), QStringLiteral("  12 octets\r\n"));
    EXPECT_EQ(t->TracerFinParagraphe("EHLO"), QString());
    EXPECT_EQ(t->TracerFinParagraphe("EHLO"), QString());   // never below 0
    EXPECT_EQ(t->TracerChaine("QUIT"), QStringLiteral("QUIT\r\n"));
    EXPECT_EQ(Contenu(*t), Bom + QStringLiteral("EHLO\r\n  250-ok\r\n  250 fin\r\n  Port = 587\r\n  12 octets\r\nQUIT\r\n").toUtf8());
    // Five calls wrote something: the two-line text counts once and the ends of paragraph count
    // for nothing.
    EXPECT_EQ(annonces.size(), 5);
    EXPECT_EQ(annonces.last(), QStringLiteral("QUIT\r\n"));

    // nothing written, nothing announced
    EXPECT_EQ(t->TracerChaine(QString()), QString());
    t->SetActif(false);
    EXPECT_EQ(t->TracerChaine("inactif"), QString());
    EXPECT_EQ(annonces.size(), 5);

    // the base class writes paragraphs without indenting
    TraceurPtr base(NewObject<TCustomTraceur>());
    base->TracerDebutParagraphe("P");
    EXPECT_EQ(base->TracerChaine("x"), QStringLiteral("x\r\n"));
}

TEST(Traceur, LineNumbersDatesAndErasing)
{
    TraceurPtr t(NewObject<TTraceurTexte>());
    t->SetIndentation(-3);
    EXPECT_EQ(t->Indentation(), 0);
    // Numbers are off for these eleven lines but they count, so the next one is 12.
    for (int i = 1; i <= 11; ++i) t->TracerChaine("ligne");
    t->SetAvecNumerosDeLigne(true);
    // The number is padded to five places: three spaces before 12, plus the one after the bracket.
    EXPECT_EQ(t->TracerChaine("douzième"), QStringLiteral("[    12 ] douzième\r\n"));
    t->SetAvecNumerosDeLigne(false);
    t->SetAvecDateEtHeure(true);
    const QString datee = t->TracerChaine("datée");
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d\d/\d\d/\d\d \d\d:\d\d:\d\d \| datée\r\n$)")).match(datee).hasMatch())
        << datee.toStdString();
    // Thirteen lines are in the buffer by now, with a single mark among them.
    EXPECT_EQ(Contenu(*t).count(Bom), 1);

    t->Effacer();
    t->SetAvecDateEtHeure(false);
    t->TracerChaine("après");
    EXPECT_EQ(Contenu(*t), Bom + QStringLiteral("après\r\n").toUtf8());
}

TEST(Traceur, FileOutputAppendsAndFallsBackToMemory)
{
    QTemporaryDir dossier;
    const QString f = dossier.filePath("smtp.traces");
    {
        // The block closes the file before the next tracer opens it.
        TraceurPtr t(NewObject<TTraceurTexte>(f));
        ASSERT_FALSE(t->EnMemoire());
        t->TracerChaine("un");
    }
    {
        TraceurPtr t(NewObject<TTraceurTexte>(f));   // existing file: at its end, no second mark
        t->TracerChaine("deux");
    }
    QFile lu(f);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(lu.readAll(), Bom + QByteArray("un\r\ndeux\r\n"));
    // Closed so that open can succeed on the same QFile further down; the new opening reads from
    // the start again.
    lu.close();
    {
        TraceurPtr t(NewObject<TTraceurTexte>(f));
        // Erases what the earlier tracers wrote, not merely its own lines; the mark is therefore
        // written anew.
        t->Effacer();
        t->TracerChaine("trois");
    }
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(lu.readAll(), Bom + QByteArray("trois\r\n"));

    // The folder does not exist and opening a file does not create it, so the tracer falls back to
    // memory.
    TraceurPtr impossible(NewObject<TTraceurTexte>(dossier.filePath("absent/x.traces")));
    EXPECT_TRUE(impossible->EnMemoire());
    impossible->TracerChaine("en mémoire");
    EXPECT_EQ(Contenu(*impossible), Bom + QStringLiteral("en mémoire\r\n").toUtf8());
}
