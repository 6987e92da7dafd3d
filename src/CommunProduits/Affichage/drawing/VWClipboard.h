#pragma once
// The picture on the clipboard as a graphic (a pasted screen capture), and the application's
// wait service for screens that do not know the application object.
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "core/ClasseFinalisable.h"
#include "core/execution/Attente.h"

#include <QImage>
#include <memory>

class TVWClipboard : public TClasseNonInstanciable
{
    VW_CLASS(TVWClipboard, TClasseNonInstanciable)
public:
    TVWClipboard() = delete;

    // Nil when the clipboard holds no picture (or one beyond the size bounds); otherwise a new
    // graphic of that class holding it, owned by the caller.
    template <class TClassGraphic = TGraphic>
    static std::unique_ptr<TClassGraphic> CreateGraphicFromClipboard()
    {
        QImage image;
        if (!ImageDuPressePapiers(image))
            return nullptr;
        auto graphic = std::make_unique<TClassGraphic>();
        graphic->SetImage(image);
        return graphic;
    }

private:
    static bool ImageDuPressePapiers(QImage& AImage);
};

// The wait service registered in the extensions dictionary; nil when none is (unlike the
// application's accessor, which raises).
RefPtr<IAttente> GetAttenteAffichage();
