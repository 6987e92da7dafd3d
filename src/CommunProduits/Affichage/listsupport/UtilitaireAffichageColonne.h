#pragma once
// The display utilities of columns, by column name. A screen's utility tells the console's column
// descriptors the titles, picture, width and flags of its list's columns (read once, when a
// descriptor is made). The sources of columns made on demand tell the column chooser the titles
// and visibility of their columns and how many of them the list shows; the chooser lets the user
// change that number. Nothing in the console implements the sources; callers of the chooser may.
#include "core/Interface.h"

#include <QString>
#include <QStringList>
#include <cstdint>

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

// What any display utility of columns answers for a column name.
struct IUtilitaireAffichageColonneMinimal : virtual IInterface
{
    VW_INTERFACE(IUtilitaireAffichageColonneMinimal, "{B3E353B1-266A-44D4-BD5D-287FAED66E0D}")
    virtual QString GetLibelleLong(const QString& ANom) = 0;
    virtual QString GetLibelleCourt(const QString& ANom) = 0;
    virtual QString GetHint(const QString& ANom) = 0;
    virtual bool EstVisible(const QString& ANom) = 0;
};

// The utility of the columns a source makes (the chooser asks nothing of it beyond the minimal one).
struct IUtilitaireAffichageColonneStrFille : virtual IUtilitaireAffichageColonneMinimal
{
    VW_INTERFACE(IUtilitaireAffichageColonneStrFille, "{B4D2DA00-A792-41A4-9B7A-27B129F36C88}")
};

struct IUtilitaireAffichageColonneDynamique : virtual IUtilitaireAffichageColonneStrFille
{
    VW_INTERFACE(IUtilitaireAffichageColonneDynamique, "{CC0D902C-3EE2-462E-8AD2-82B159A53256}")
    // How many columns the source can give, and how many the list shows now.
    virtual int32_t GetNombreMax() = 0;
    virtual int32_t GetNombre() = 0;
    // The names of the first ACount columns; that count becomes the source's GetNombre.
    virtual void GetNomsColonnes(QStringList& ANoms, int32_t ACount) = 0;
    // The user cancelled the chooser: the source goes back to its count at Initialiser.
    virtual void Annuler() = 0;
    virtual void Initialiser() = 0;
    // The caption of the source's row; empty: no row.
    virtual QString GetLibelle() = 0;
};
