#pragma once
// Types shared by the two-list transfer control: which list, which move was asked, and the
// events through which its owner follows and allows the moves.
#include "core/TypeInfo.h"
#include <cstdint>
#include <functional>

class QObject;

VW_ENUM(TypeListeSelection, uint8_t, Origine, Destination);
// The four kinds of passage.
VW_ENUM(TypeRequete, uint8_t, SelecVersOrig, SelecVersDest, ToutVersOrig, ToutVersDest);

using TTriEvent = std::function<void(QObject* Sender, uint32_t NouvelElementInf, uint32_t NouvelElementSup)>;
using TTriAcceptEvent = std::function<bool(QObject* Sender, int32_t AOldPos, int32_t ANewPos)>;
using TRequeteAutoriser = std::function<bool(QObject* Sender)>;
using TRequetePassage = std::function<bool(QObject* Sender, uint32_t AElement, TypeRequete ATypeRequete)>;

// The requests that move the selection only.
bool EstRequeteSelection(TypeRequete ARequete);
