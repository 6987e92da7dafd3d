#include "CommunProduits/Affichage/ecransprincipaux/ActionAssistance.h"

#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "application/FichePrincipale.h"
#include "application/LancementExecutable.h"

TActionAssistance::TActionAssistance(const QString& ACaption, TVWPngImage* AImgAssistance, bool AProprietaireImage,
                                     TColor ACaptionClr)
    : FCaption(ACaption), FImgAssistance(AImgAssistance), FProprietaireImage(AProprietaireImage), FCaptionClr(ACaptionClr)
{
}

TActionAssistance::~TActionAssistance()
{
    if (FProprietaireImage) delete FImgAssistance;
}

TActionQuestion::TActionQuestion(const QString& ACaption, TVWPngImage* AImgAssistance, bool AProprietaireImage,
                                 TColor ACaptionClr, const QString& AUrl)
    : TActionAssistance(ACaption, AImgAssistance, AProprietaireImage, ACaptionClr), FUrl(AUrl)
{
}

void TActionQuestion::Execute()
{
    LancerExecutable(FUrl, {}, QString(), QStringLiteral("open"), false, 1, false, FichePrincipale());
}
