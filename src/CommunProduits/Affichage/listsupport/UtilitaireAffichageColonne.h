#pragma once
// What a screen knows of its list's columns, by column name: their titles, picture, width and
// flags. The console's column descriptors read it once, when they are made.
#include "core/Interface.h"

#include <QString>

class TGraphic;

struct IUtilitaireAffichageColonneStr : virtual IInterface
{
    VW_INTERFACE(IUtilitaireAffichageColonneStr, "{6F2D8B14-3A7C-4E59-B0D1-92C4E7A35F08}")
    virtual QString GetLibelleLong(const QString& ANom) = 0;
    virtual QString GetLibelleCourt(const QString& ANom) = 0;
    // Not owned.
    virtual TGraphic* GetImage(const QString& ANom) = 0;
    virtual int32_t GetLargeur(const QString& ANom) = 0;
    virtual QString GetChaineLargeurInitiale(const QString& ANom) = 0;
    virtual QString GetHint(const QString& ANom) = 0;
    virtual bool EstToujoursVisible(const QString& ANom) = 0;
    virtual bool EstEditable(const QString& ANom) = 0;
};
