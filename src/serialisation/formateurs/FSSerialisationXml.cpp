#include "serialisation/formateurs/FSSerialisationXml.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "serialisation/ObjetSerialisable.h"

VW_RESOURCESTRING(SMetaInfoXmlInconnue, "Aucune classe enregistrée ne porte le nom \"%s\".");

namespace {

void DeclarerInterfacesXml()
{
    TSingletonMetaInfo::GetMetaInfo<IFSSerialisableXml>();
}

const TDeclarationsDemarrage GDeclarations(&DeclarerInterfacesXml);

const QString AttributMetaInfo = QStringLiteral("metainfo");

} // namespace

void TFSSerialisationXml::SerialiserDansXml(TNoeudDOM ANoeudPere, IFSSerialisableXml* AInterface)
{
    if (!AInterface) return;
    {
        TVerrouMetaInfo verrou;
        ANoeudPere.SetAttribute(AttributMetaInfo, AInterface->GetMetaInfoClasse()->GetNom());
    }
    AInterface->SerialiserContenuDansXml(ANoeudPere);
}

RefPtr<IFSSerialisableXml> TFSSerialisationXml::DeserialiserDepuisXml(const TNoeudDOM& ANoeud, const TGUID& AInterfaceExigee)
{
    const QString nom = ANoeud.GetAttribute(AttributMetaInfo);
    if (nom.isEmpty()) return {};
    RefPtr<IInterface> objet;
    {
        TVerrouMetaInfo verrou;
        const RefPtr<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfoParNom(nom);
        const auto instanciateur = Interroger<IInstanciateur>(meta);
        // the name comes from a file: only a class of the expected kind is made
        const auto* nos = dynamic_cast<TCustomInstanciateurSerialisation*>(instanciateur.Get());
        if (!nos || !nos->ClasseDeclare(IFSSerialisableXml::IID) || !nos->ClasseDeclare(AInterfaceExigee))
            throw Exception(Format(LoadResString(SMetaInfoXmlInconnue), TexteCourtPourMessage(nom)));
        TObject* o = instanciateur->Instancier();
        // by the declared classes, not through the interfaces' lattice: a journal page reads
        // thousands of objects and those casts were a tenth of its time
        auto* compte = o && o->InheritsFrom(TObjetInterfacable::StaticClass()) ? static_cast<TObjetInterfacable*>(o) : nullptr;
        if (!compte) {
            FreeObject(o);
            throw Exception(Format(LoadResString(SMetaInfoXmlInconnue), TexteCourtPourMessage(nom)));
        }
        objet = RefPtr<IInterface>(static_cast<IAvecConteneur*>(compte));
        // the references handed out own the object
        if (!compte->LiberationAuto()) compte->Liberer();
    }
    const RefPtr<IFSSerialisableXml> r = Interroger<IFSSerialisableXml>(objet);
    if (!r) throw Exception(Format(LoadResString(SMetaInfoXmlInconnue), TexteCourtPourMessage(nom)));
    r->DeserialiserContenuDepuisXml(ANoeud);
    return r;
}
