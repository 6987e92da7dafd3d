/*
 * Exercises the real clipboard and the shared extensions dictionary, both of which outlive a test,
 * so each test empties what it filled.
 */
#include "CommunProduits/Affichage/drawing/VWClipboard.h"
#include "core/DictionnaireExtensions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(VWClipboard, GivesThePictureOnTheClipboardOrNothing)
{
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    // Text alone must be refused: the clipboard then has data, but no image.
    pressePapiers->setText(QStringLiteral("du texte seulement"));
    EXPECT_EQ(TVWClipboard::CreateGraphicFromClipboard(), nullptr);

    QImage capture(12, 7, QImage::Format_RGB32);
    capture.fill(qRgb(0x20, 0x40, 0x80));
    pressePapiers->setImage(capture);
    const auto graphic = TVWClipboard::CreateGraphicFromClipboard();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->Image().size(), QSize(12, 7));
    EXPECT_EQ(graphic->Image().pixel(5, 3), qRgb(0x20, 0x40, 0x80));
    pressePapiers->clear();
}

TEST(VWClipboard, WaitServiceIsNilUntilRegistered)
{
    EXPECT_FALSE(GetAttenteAffichage());
    RefPtr<TAttenteBloquante> attente(NewObject<TAttenteBloquante>());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IAttente>(attente.Get());
    // The pointer is compared as IAttente because the dictionary is asked for the interface, not
    // the concrete class.
    EXPECT_EQ(GetAttenteAffichage().Get(), static_cast<IAttente*>(attente.Get()));
    // Unregistering brings back the nil answer for whatever runs next.
    TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IAttente>());
    EXPECT_FALSE(GetAttenteAffichage());
}
