#include "core/MetaInfo.h"

namespace {
TListeMetaInfo*       GListe = nullptr;
std::recursive_mutex* GSection = nullptr;

QString Cle(const QString& ANom) { return ANom.toUpper(); }
} // namespace

RefPtr<IInterface> TCustomInstanciateur::InstancierInterface()
{
    TObject* o = Instancier();
    if (!o) return {};
    if (auto* i = dynamic_cast<IInterface*>(o)) return RefPtr<IInterface>(i);
    FreeObject(o);   // not an interfaced object: nobody could ever free it
    return {};
}

TMetaInfo::TMetaInfo(const TGUID& AGuid, int32_t AGuidValide, const QString& ANom)
    : inherited(true), FGuid(AGuid), FGuidValide(AGuidValide), FNom(ANom)
{
}

RefPtr<IMetaInfoClasse> TMetaInfo::GetMetaInfoClasse()
{
    return TSingletonMetaInfo::GetMetaInfoClasse(ClassType());
}

TMetaInfoClasse::TMetaInfoClasse(const QString& ANom, TClass AClasse, const RefPtr<IMetaInfoClasse>& AParent)
    : inherited(TGUID(), 0, ANom), FClasse(AClasse), FMetaInfoParent(AParent)
{
}

RefPtr<IMetaInfo> TListeMetaInfo::GetMetaInfo(const TGUID& AGuid, const QString& ANom, const QStringList& AAlias)
{
    if (auto it = FAssocGuidInterface.constFind(AGuid); it != FAssocGuidInterface.constEnd()) return *it;
    RefPtr<IMetaInfo> m(NewObject<TMetaInfo>(AGuid, 1, ANom));
    FAssocGuidInterface.insert(AGuid, m);
    FAssocStringInterface[Cle(ANom)].append(m);
    for (const QString& a : AAlias) FAssocStringInterface[Cle(a)].append(m);
    return m;
}

RefPtr<IMetaInfoClasse> TListeMetaInfo::GetMetaInfoClasse(TClass AClasse)
{
    if (!AClasse) return {};
    const QString k = Cle(QString::fromLatin1(AClasse->Nom));
    for (const RefPtr<IMetaInfo>& m : FAssocStringInterface[k]) {
        RefPtr<IMetaInfoClasse> mc = Interroger<IMetaInfoClasse>(m);
        if (mc && mc->GetClasse() == AClasse) return mc;
    }
    RefPtr<IMetaInfoClasse> parent = GetMetaInfoClasse(AClasse->Parent);
    RefPtr<IMetaInfoClasse> mc(NewObject<TMetaInfoClasse>(k, AClasse, parent));
    FAssocStringInterface[k].append(RefPtr<IMetaInfo>(mc));
    return mc;
}

RefPtr<IMetaInfo> TListeMetaInfo::GetMetaInfoParNom(const QString& ANom)
{
    // names come from streams: an unknown one must not add an entry
    const auto it = FAssocStringInterface.constFind(Cle(ANom));
    if (it == FAssocStringInterface.constEnd() || it->size() != 1) return {};
    return it->first();
}

TListeMetaInfo* TSingletonMetaInfo::Liste()
{
    if (!GListe) {
        GListe = NewObject<TListeMetaInfo>();
        GSection = new std::recursive_mutex;
        Enregistrer<TSingletonMetaInfo>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    }
    return GListe;
}

RefPtr<IMetaInfo> TSingletonMetaInfo::GetMetaInfo(const TGUID& AGuid, const QString& ANom, const QStringList& AAlias)
{
    return Liste()->GetMetaInfo(AGuid, ANom, AAlias);
}

RefPtr<IMetaInfoClasse> TSingletonMetaInfo::GetMetaInfoClasse(TClass AClasse)
{
    return Liste()->GetMetaInfoClasse(AClasse);
}

RefPtr<IMetaInfo> TSingletonMetaInfo::GetMetaInfoParNom(const QString& ANom)
{
    return Liste()->GetMetaInfoParNom(ANom);
}

void TSingletonMetaInfo::EntrerSectionCritique()
{
    Liste();
    GSection->lock();
}

void TSingletonMetaInfo::SortirSectionCritique()
{
    GSection->unlock();
}

void TSingletonMetaInfo::Finaliser()
{
    delete GSection;
    GSection = nullptr;
    FreeAndNil(GListe);
}
