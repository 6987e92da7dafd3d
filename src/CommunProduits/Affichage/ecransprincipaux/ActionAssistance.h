#pragma once
// The support actions the support window shows, and their provider: each showing asks the
// provider for new action objects, which the receiver owns.
#include "core/Interface.h"
#include "core/TypeInfo.h"
#include "CommunProduits/Affichage/drawing/Color.h"

#include <QString>
#include <memory>
#include <vector>

class TVWPngImage;

VW_ENUM(TypeGenreVisibiliteActionAssistance, uint8_t, GVAA_Invisible, GVAA_VisibleDisabled, GVAA_Visible);
VW_ENUM(TypeCtrlFooter, uint8_t, cfFlat, cfLien);

class TActionAssistance
{
public:
    // AProprietaireImage: the action frees the picture when it is destroyed.
    TActionAssistance(const QString& ACaption, TVWPngImage* AImgAssistance, bool AProprietaireImage, TColor ACaptionClr);
    virtual ~TActionAssistance();
    TActionAssistance(const TActionAssistance&) = delete;
    TActionAssistance& operator=(const TActionAssistance&) = delete;

    virtual TypeGenreVisibiliteActionAssistance Visibilite() { return TypeGenreVisibiliteActionAssistance::GVAA_Visible; }
    virtual void Execute() {}

    QString FCaption;
    TVWPngImage* FImgAssistance;
    bool FProprietaireImage;
    TColor FCaptionClr;
};

// A question of the moment: opens its address.
class TActionQuestion : public TActionAssistance
{
public:
    TActionQuestion(const QString& ACaption, TVWPngImage* AImgAssistance, bool AProprietaireImage, TColor ACaptionClr,
                    const QString& AUrl);
    TypeGenreVisibiliteActionAssistance Visibilite() override { return TypeGenreVisibiliteActionAssistance::GVAA_Visible; }
    void Execute() override;

    QString FUrl;
};

class TActionReponse : public TActionAssistance
{
public:
    using TActionAssistance::TActionAssistance;
};

class TActionService : public TActionAssistance
{
public:
    using TActionAssistance::TActionAssistance;
};

class TActionFooter : public TActionAssistance
{
public:
    TActionFooter(const QString& ACaption, TVWPngImage* AImgAssistance, bool AProprietaireImage, TColor ACaptionClr,
                  TypeCtrlFooter ACtrlFooter)
        : TActionAssistance(ACaption, AImgAssistance, AProprietaireImage, ACaptionClr), FCtrlFooter(ACtrlFooter)
    {
    }

    TypeCtrlFooter FCtrlFooter;
};

template <typename T>
using TListeActionsAssistance = std::vector<std::unique_ptr<T>>;

struct IFournisseurActionsAssistance : virtual IInterface
{
    VW_INTERFACE(IFournisseurActionsAssistance, "{373B28FD-6C1C-40D1-9FED-C7E4196BC354}")
    // The image-cache name of the logo drawn in the window's header.
    virtual QString GetNomImageEntete() = 0;
    // New actions, in display order; the caller owns them.
    virtual TListeActionsAssistance<TActionQuestion> GetActionsQuestion() = 0;
    virtual TListeActionsAssistance<TActionReponse> GetActionsReponse() = 0;
    virtual TListeActionsAssistance<TActionService> GetActionsService() = 0;
    virtual TListeActionsAssistance<TActionFooter> GetActionsFooter() = 0;
};
