#pragma once
// The recipient that travels with the pages of a letter, the list of recipients each document
// keeps, and the two interfaces through which a letter source names its recipients.
#include "core/Interface.h"
#include "core/containers/TypeListe.h"
#include "printing/DestinataireMaileva.h"

#include <QString>
#include <cstdint>

struct TypeDestinataireImpressionCourrier
{
    int32_t  GenreIndividu = 0;      // kind of person the letter is for
    QString  Nom;
    uint32_t NumeroRessource = 0;    // the resource (person or entity) the letter is about
    int32_t  GenreCible = 0;
    QString  NomCible;
    QString  NomClasseCible;         // the class (group) of the target entity
    uint32_t NumeroCible = 0;
    bool     EnvoyerMail = false;
    uint32_t NumeroSupport = 0;      // the letter's medium
    bool     PremierePagePaysage = false;
    const void* ClassDestinataire = nullptr;   // class of the recipient object, compared by identity
    TypeDestinataireMaileva ChampsMaileva;

    // Every field but the postal ones.
    bool Equals(const TypeDestinataireImpressionCourrier& AAutre) const;
    // The list's own order, for its sorted flag only: field by field.
    friend bool operator<(const TypeDestinataireImpressionCourrier& A, const TypeDestinataireImpressionCourrier& B);
};

using TypeListeDestinatairesImpressionCourrier = TypeListe<TypeDestinataireImpressionCourrier>;

// A letter source with a single recipient.
struct ISourceCourrier : virtual IInterface
{
    VW_INTERFACE(ISourceCourrier, "{8E3F1B57-2C6A-4D09-B4E8-7A15C9D2F603}")
    virtual void RemplirDestinataire(TypeDestinataireImpressionCourrier& ADestinataire) = 0;
    // The object that replaces the source in the report's sources after a run.
    virtual IInterface* SourceApresImpression() = 0;
};

// A letter source with several recipients; it wins over ISourceCourrier.
struct ISourceCourrierMultiple : virtual IInterface
{
    VW_INTERFACE(ISourceCourrierMultiple, "{C41A6D93-7B25-48EF-9A30-5E8F2D17B4C6}")
    virtual void RemplirDestinataires(TypeListeDestinatairesImpressionCourrier& ADestinataires) = 0;
};

// The recipients of a source: those of ISourceCourrierMultiple, else the one of ISourceCourrier,
// else none (no source either).
TypeListeDestinatairesImpressionCourrier DestinatairesDeSource(IInterface* ASource);
