#include "core/MetaInfo.h"

namespace {
TListeMetaInfo*       GListe = nullptr;
std::recursive_mutex* GSection = nullptr;
// Each class's description once found: every object written or read asks for it, and the
// registry's lists only grow, so the description found first stays the answer.
QHash<TClass, RefPtr<IMetaInfoClasse>>* GParClasse = nullptr;

// Registered by static objects before main: constant-initialised, so that the order in which
// the modules' static objects run does not matter.
constinit const TDeclarationsDemarrage* GPremiereDeclaration = nullptr;
// The first registration already run in the current registry (nil: none).
constinit const TDeclarationsDemarrage* GDeclarationsExecutees = nullptr;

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
    // names come from streams: an unknown one must not add an entry. Keys are upper-case, and so
    // are the tags of most streams: those are found without converting them.
    auto it = FAssocStringInterface.constFind(ANom);
    if (it == FAssocStringInterface.constEnd()) {
        // class names as written ("TEvenementChangOpt") are ASCII: folded into a buffer this thread
        // keeps, without a new string per lookup; any other name through the key's own folding
        thread_local QString cle;
        const qsizetype n = ANom.size();
        const char16_t* c = reinterpret_cast<const char16_t*>(ANom.constData());
        bool ascii = true;
        for (qsizetype i = 0; i < n && ascii; ++i) ascii = c[i] < 0x80;
        if (ascii) {
            cle.resize(n);
            char16_t* d = reinterpret_cast<char16_t*>(cle.data());
            for (qsizetype i = 0; i < n; ++i) d[i] = (c[i] >= u'a' && c[i] <= u'z') ? char16_t(c[i] - (u'a' - u'A')) : c[i];
            it = FAssocStringInterface.constFind(cle);
        } else {
            it = FAssocStringInterface.constFind(Cle(ANom));
        }
    }
    if (it == FAssocStringInterface.constEnd() || it->size() != 1) return {};
    return it->first();
}

TDeclarationsDemarrage::TDeclarationsDemarrage(void (*ADeclarer)())
    : FDeclarer(ADeclarer), FSuivante(GPremiereDeclaration)
{
    GPremiereDeclaration = this;
    TSingletonMetaInfo::NouvelleGeneration();   // the registry must run it before its next answer
}

TListeMetaInfo* TSingletonMetaInfo::Liste()
{
    if (!GListe) {
        GListe = NewObject<TListeMetaInfo>();
        GSection = new std::recursive_mutex;
        GParClasse = new QHash<TClass, RefPtr<IMetaInfoClasse>>;
        GDeclarationsExecutees = nullptr;
        NouvelleGeneration();
        Enregistrer<TSingletonMetaInfo>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    }
    if (GDeclarationsExecutees != GPremiereDeclaration) ExecuterDeclarationsDemarrage();
    return GListe;
}

void TSingletonMetaInfo::ExecuterDeclarationsDemarrage()
{
    // Marked first: the declarations use the registry themselves.
    const TDeclarationsDemarrage* const dejaExecutees = GDeclarationsExecutees;
    const TDeclarationsDemarrage* const premiere = GPremiereDeclaration;
    GDeclarationsExecutees = premiere;
    std::lock_guard verrou(*GSection);
    for (const TDeclarationsDemarrage* d = premiere; d && d != dejaExecutees; d = d->FSuivante) d->FDeclarer();
}

RefPtr<IMetaInfo> TSingletonMetaInfo::GetMetaInfo(const TGUID& AGuid, const QString& ANom, const QStringList& AAlias)
{
    return Liste()->GetMetaInfo(AGuid, ANom, AAlias);
}

RefPtr<IMetaInfoClasse> TSingletonMetaInfo::GetMetaInfoClasse(TClass AClasse)
{
    TListeMetaInfo* liste = Liste();
    if (const auto it = GParClasse->constFind(AClasse); it != GParClasse->constEnd()) return *it;
    RefPtr<IMetaInfoClasse> mc = liste->GetMetaInfoClasse(AClasse);
    if (mc) GParClasse->insert(AClasse, mc);
    return mc;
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
    NouvelleGeneration();   // before anything is freed
    delete GSection;
    GSection = nullptr;
    delete GParClasse;
    GParClasse = nullptr;
    FreeAndNil(GListe);
}
