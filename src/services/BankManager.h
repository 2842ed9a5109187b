#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace narik {

class Button;
class GameObject;
class InputField;
class KeyValueStore;
class Text;

// The bank's panel: a loan page (0) whose ceiling grows with the money in hand, a bill page (1)
// paid from the wallet or by a rewarded advert, and a savings page (2). The bill and the savings
// balance are kept in the store; every amount moves through the wallet.
class BankManager : public Component {
  public:
    int totalTagihan = 0;   // the loan plus its interest; 0: no bill
    int totalTabungan = 0;  // savings
    GameObject* panelBayarTagihan = nullptr;
    InputField* inputPinjaman = nullptr;
    Text* textmaxPinjaman = nullptr;
    Text* textBunga = nullptr;
    Text* textTotalTagihan = nullptr;
    int rateMaximalPinjaman = 0;
    int bungaPinjaman = 0;  // percent, charged once on the amount borrowed
    int minimumSaldo = 10000;
    GameObject* panelTidakAdaTagihan = nullptr;
    Text* textTagihan = nullptr;
    InputField* inputTabungan = nullptr;
    Text* textTotalTabungan = nullptr;
    Text* textBungaTabungan = nullptr;
    int bungaTabungan = 0;   // percent a day, announced in the terms line
    int biayaTransaksi = 0;  // rupiah per transaction, announced in the terms line
    std::vector<Button*> listButtonKategori;
    std::vector<GameObject*> listPanelKategori;
    // Under each field: why what was typed cannot be used.
    Text* textPesanPinjaman = nullptr;
    Text* textPesanTabungan = nullptr;
    // Rupiah moved in this scene, for the run's books.
    std::int64_t d_TotalPinjaman = 0;      // loans paid out
    std::int64_t d_TotalBayarTagihan = 0;  // bills paid from the wallet
    std::int64_t d_TotalDitabung = 0;      // deposited
    std::int64_t d_TotalDitarik = 0;       // withdrawn

    void Start() override;

    void ChangePanel(int index);
    void ButtonPinjaman();
    void ButtonBayarTagihan();
    void NontonIklanTagihan();
    void ButtonMenabung();
    void ButtonMenarik();

    // rateMaximalPinjaman × (money + minimumSaldo), held within 0 and the 32-bit limit.
    int MaxPinjaman() const;
    // The interest on `amount`, fraction dropped.
    int Bunga(int amount) const;

  private:
    void RefreshTextPinjaman(const std::string& val);
    void RefreshTextTagihan();
    void RefreshTextTabungan();
    void BerhasilBayarTagihan();
    void OpenSaldoKurang();
    // Empty fields read as 0 (and show it); false, with the reason under the field, when refused.
    bool ReadAmount(InputField* field, Text* message, int& amount);
    int Money() const;
    void Save(std::string_view key, int value);
    KeyValueStore* store() const;
};

}  // namespace narik
