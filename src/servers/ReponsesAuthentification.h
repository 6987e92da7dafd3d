#pragma once
// The strict reading of the two deciphered authentication answers: AES-CBC padding alone lets
// about one random answer in 256 through, so only the layouts a server sends are read.
#include "application/AuxiliairesApplication.h"
#include "sessions/types/TypesLogin.h"

// An administered server's answer: identifier (4 bytes, little-endian), the creation flag (0 or
// 1), the secret. False, with an empty answer, for any other layout.
bool LireReponseAuthentificationAS(const QByteArray& AOctets, TypeReponseAuthentificationASUtilisateur& AReponse);
// The user-login protocol's answer: the user's kind (a value of TypeGenreUtilisateur), identifier
// (4 bytes, little-endian), the secret. False, with an empty answer, otherwise.
bool LireReponseAuthentificationUtilisateur(const QByteArray& AOctets, TypeReponseAuthentificationUtilisateur& AReponse);
