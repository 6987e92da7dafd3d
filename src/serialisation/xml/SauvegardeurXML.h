#pragma once
// The XML saver of property trees: each value is one element named after its type ("Integer",
// "String", "Proprietes"...) with the property's name in the attribute "nom" and, for scalar
// types, its value in the attribute "val"; strings, sets and byte blocks are the element's
// text, and a nested tree is a "Proprietes" element holding its own values.
//
//     <Proprietes nom="Colonnes"><Double nom="Zoom" val="1.5"/></Proprietes>
//     <Integer nom="Largeur" val="120"/>
//     <String nom="Titre">abc</String>
//     <Boolean nom="Visible" val="-1"/>
#include "serialisation/Proprietes.h"
#include "serialisation/xml/DOM.h"

VW_EXCEPTION_CLASS(EExceptionSauvegardeurXML, EExceptionSauvegardeur);

class TSauvegardeurXML : public TSauvegardeur
{
    VW_CLASS(TSauvegardeurXML, TSauvegardeur)
public:
    // The children of ANode hold the properties.
    explicit TSauvegardeurXML(const TNoeudDOM& ANode) : FNode(ANode) {}

    // Empties AProps and reads every child of the node; always 0, an unknown element raises
    // EExceptionSauvegardeurXML "Tag de type inconnu : %s". After a failure the tree keeps
    // what was read before it.
    int32_t Lire(TProprietes& AProps) override;
    // Appends one element per direct entry, in the sorted order of names; the node's other
    // children stay.
    void Ecrire(const TProprietes& AProps) override;
    void Rewind() override {}

    static void EcrireXML(const TProprietes& AProps, const TNoeudDOM& ANode);
    static int32_t LireXML(TProprietes& AProps, const TNoeudDOM& ANode);

private:
    void LireNiveau(TProprietes& AProps, int32_t AProfondeur);

    TNoeudDOM FNode;
};
