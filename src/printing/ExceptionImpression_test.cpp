/*
 * Checks the three services of the printing failures: the message shown for each exception type,
 * the font guard and the debug frames. The messages are read back from a TServiceMessagesNotes,
 * the drawing from a TRecordingCanvas, so no window or printer is needed.
 */
#include "printing/ExceptionImpression.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "printing/MessagesNotes_testsupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(ExceptionImpression, WhatTheUserSeesOfEachFailure)
{
    // One failure and what must come of it. The lambda throws the real type, so that Traiter
    // receives it through a std::exception reference, as a caller's catch block would hand it
    // over.
    struct Cas {
        const char* nom;
        std::function<void()> lever;
        bool traitee;
        const char* message;   // null: nothing shown
        const char* titre;
    };
    // The first two rows differ only by the detail, which adds "\r\n" and a second line. The last
    // three must come back as false, without a message, for the caller to deal with.
    const Cas cas[] = {
        {"no room, no detail", [] { throw EExceptionImpressionImpossibleEspace(QString()); }, true,
         "Espace trop restreint sur la page.", "Impression impossible !"},
        {"no room, a detail", [] { throw EExceptionImpressionImpossibleEspace(QStringLiteral("Colonne trop large")); }, true,
         "Espace trop restreint sur la page.\r\nColonne trop large", "Impression impossible !"},
        {"nothing to print", [] { throw EExceptionImpressionAucuneDonnee(); }, true, "Aucune donnée à imprimer !", ""},
        {"announced", [] { throw EExceptionImpressionAnnoncee(QStringLiteral("Le modèle est absent")); }, true,
         "Le modèle est absent", ""},
        {"a portion failed", [] { throw EExceptionImpressionErreur(QStringLiteral("portion")); }, true, nullptr, nullptr},
        {"interrupted", [] { throw EExceptionImpressionInterruption(QStringLiteral("Interruption impression utilisateur")); },
         true, nullptr, nullptr},
        {"engine error", [] { throw EExceptionImpression(QStringLiteral("Bloc verrouillé demandé pour impression")); }, false,
         nullptr, nullptr},
        {"silent abort", [] { throw EAbortImpression(QString()); }, false, nullptr, nullptr},
        {"foreign", [] { throw std::runtime_error("disque plein"); }, false, nullptr, nullptr},
    };
    for (const Cas& k : cas) {
        // A new service for each case, so that its notes hold the messages of this case alone.
        TServiceMessagesNotes service;
        bool traitee = false;
        try {
            k.lever();
        } catch (const std::exception& E) {
            traitee = TExceptionImpression::Traiter(E);
        }
        EXPECT_EQ(traitee, k.traitee) << k.nom;
        // A null message means that nothing may be shown, whereas an empty title is an expected
        // value: the message appears without one.
        if (k.message) {
            EXPECT_EQ(service.Notes().Messages, QStringList{QString::fromUtf8(k.message)}) << k.nom;
            EXPECT_EQ(service.Notes().Titres, QStringList{QString::fromUtf8(k.titre)}) << k.nom;
        } else {
            EXPECT_TRUE(service.Notes().Messages.isEmpty()) << k.nom;
        }
    }
}

// Name, height, colour and style are changed inside the scope, and the whole font is compared
// after it. The guard must also accept a null font.
TEST(ExceptionImpression, SavedFontComesBack)
{
    TFont f;
    f.Name = QStringLiteral("Arial");
    f.Height = -40;
    f.Color = clBlack;
    const TFont avant = f;
    {
        TFontSauvegarde s(&f);
        f.Name = QStringLiteral("Courier New");
        f.SetSize(20);
        f.Color = clRed;
        f.Style = TFontStyles{TFontStyle::fsBold};
    }
    EXPECT_EQ(f, avant);
    { TFontSauvegarde rien(nullptr); }
}

TEST(ExceptionImpression, DebugZonesKeepThePen)
{
    TRecordingCanvas c;
    c.Pen.Color = clGreen;
    c.Pen.Style = TPenStyle::psSolid;
    // A height unlike the one the trace starts from, so that a font left changed would show at the
    // end.
    c.Font.Height = -11;
    TTraceDebug::TraceZone(c, Rect(10, 10, 400, 200), clRed, QStringLiteral("Bloc 3"));
    const auto cadres = c.DuGenre(TRecordedPrimitive::Genre::Rectangle);
    // Exactly one frame and one text are expected. The pen and brush are those recorded at the
    // time of the call, while the checks on c look at the state left afterwards.
    ASSERT_EQ(cadres.size(), 1u);
    EXPECT_EQ(cadres[0].Rect, Rect(10, 10, 400, 200));
    EXPECT_EQ(cadres[0].Pen.Style, TPenStyle::psDashDot);
    EXPECT_EQ(cadres[0].Pen.Color, clRed);
    EXPECT_EQ(cadres[0].Brush.Style, TBrushStyle::bsClear) << "the zone's content stays visible";
    const auto textes = c.DuGenre(TRecordedPrimitive::Genre::TextOut);
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0].Texte, QStringLiteral("Bloc 3"));
    EXPECT_EQ(textes[0].Font.Color, clRed);
    // The text has to be shrunk until it ends within the zone, whose right edge is at 400.
    EXPECT_LE(textes[0].Rect.Right, 400);
    EXPECT_EQ(c.Pen.Color, clGreen);
    EXPECT_EQ(c.Pen.Style, TPenStyle::psSolid);
    EXPECT_EQ(c.Font.Height, -11);
}
