#include "baseutilisateurs/NetXiBaseUtilisateurs.h"
#include "core/ResourceString.h"
#include "database/base/NetBase.h"

VW_RESOURCESTRING(SDecalage, "décalage");
VW_RESOURCESTRING(SDecalageNombreArticles, "décalage entre nombre d'articles");

void TNetXiBaseUtilisateurs::EcrireControleNombreArticles(IFormatter* AFormateur)
{
    AFormateur->EcrireInteger(MarqueurControle);
    AFormateur->EcrireInteger(Table() ? Table()->NbArticles() : 0);
}

void TNetXiBaseUtilisateurs::LireControleNombreArticles(IFormatter* AFormateur)
{
    if (AFormateur->LireInteger() != MarqueurControle) throw Exception(LoadResString(SDecalage));
    if (AFormateur->LireInteger() != (Table() ? Table()->NbArticles() : 0))
        throw Exception(LoadResString(SDecalageNombreArticles));
}

RefPtr<IResultat> TNetXiBaseUtilisateurs::LireEntete(IFormatter* AFormateur, IContexteSerialisation* AContexte)
{
    const uint32_t avant = Table() ? Table()->CompteurIdent() : 0;
    RefPtr<IResultat> r = inherited::LireEntete(AFormateur, AContexte);
    if (Table() && Table()->CompteurIdent() < avant) Table()->SetCompteurIdent(avant);
    return r;
}

TBaseXiUTI* TNetXiBaseUtilisateurs::TrouverBaseUTI() const
{
    FBaseUTI = dynamic_cast<TBaseXiUTI*>(BaseXi());
    FBaseUTIConnue = true;
    return FBaseUTI;
}

const TypeVersion& TNetXiBaseUtilisateurs::TrouverVersionBase() const
{
    // without a base, asked again the next time
    if (const auto* base = dynamic_cast<const TNetBase*>(NetBase())) {
        FVersionBase = &base->GetVersionBase();
        return *FVersionBase;
    }
    static const TypeVersion aucune;
    return aucune;
}

void TNetXiBaseUtilisateurs::TrouverChiffreurBase() const
{
    if (Table()) FChiffreurBase = Interroger<IChiffreurBase>(Table()->GetFournisseurChiffreurs());
}

RefPtr<IErreur> AbandonLectureArticle(const QString& AMessage)
{
    return RefPtr<IErreur>(NewObject<TErreurAbandonLectureArticle>(AMessage));
}

