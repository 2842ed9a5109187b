#pragma once

#include <string>

namespace narik {

enum class JenisKelamin { pria = 0, wanita = 1 };
enum class JenisCustomer { anak = 0, remaja = 1, dewasa = 2, lansia = 3 };

// One character of the customer roster. `npcPrefab` names the template that builds the body
// (with its helmet and an animator with the "sit" parameter).
struct CustomerScriptable {
    std::string nama;
    std::string npcPrefab;
    JenisKelamin jenisKelamin = JenisKelamin::pria;
    JenisCustomer jenisCustomer = JenisCustomer::dewasa;
};

}  // namespace narik
