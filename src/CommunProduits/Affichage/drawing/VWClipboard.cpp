/*
 * Reads the clipboard picture for the class's graphic factory, which turns a false into nil, and
 * looks up the wait service.
 */
#include "CommunProduits/Affichage/drawing/VWClipboard.h"

#include "CommunProduits/Affichage/drawing/LectureImage.h"
#include "core/DictionnaireExtensions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool TVWClipboard::ImageDuPressePapiers(QImage& AImage)
{
    // Without a GUI application the cast gives null, and the clipboard, which needs one, is not
    // touched.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    if (!donnees || !donnees->hasImage())
        return false;
    const QImage image = qvariant_cast<QImage>(donnees->imageData());
    if (image.isNull() || !TailleImageAcceptable(image.width(), image.height()))
        return false;
    AImage = image;
    return true;
}

RefPtr<IAttente> GetAttenteAffichage()
{
    RefPtr<IAttente> attente;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(attente);
    return attente;
}
