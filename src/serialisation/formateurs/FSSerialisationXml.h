#pragma once
// The XML form of interfaced objects: the element carries the attribute "metainfo" (the class's
// meta-information name) and whatever the object writes into it; reading re-creates the object
// by that name.
#include "core/MetaInfo.h"
#include "core/ResourceString.h"
#include "serialisation/xml/DOM.h"

VW_RESOURCESTRING_EXTERNE(SMetaInfoXmlInconnue);

struct IFSSerialisableXml : virtual IAvecMetaInfoClasse
{
    VW_INTERFACE(IFSSerialisableXml, "{23BB7126-8B8B-4CB9-BE79-090D70ECFAD3}")
    virtual void SerialiserContenuDansXml(TNoeudDOM AElement) = 0;
    virtual void DeserialiserContenuDepuisXml(const TNoeudDOM& AElement) = 0;
};

class TFSSerialisationXml : public TClasseNonInstanciable
{
    VW_CLASS(TFSSerialisationXml, TClasseNonInstanciable)
public:
    // Nothing for a nil object.
    static void SerialiserDansXml(TNoeudDOM ANoeudPere, IFSSerialisableXml* AInterface);
    // Nil without "metainfo"; a name that no class declaring IFSSerialisableXml (and AInterfaceExigee)
    // bears raises SMetaInfoXmlInconnue before anything is made.
    static RefPtr<IFSSerialisableXml> DeserialiserDepuisXml(const TNoeudDOM& ANoeud,
                                                            const TGUID& AInterfaceExigee = IFSSerialisableXml::IID);
};
