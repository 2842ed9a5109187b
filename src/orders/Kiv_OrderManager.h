#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orders/ReviewScriptable.h"
#include "orders/RideHistoryEntry.h"
#include "platform/engine/Component.h"
#include "platform/math/Vec.h"
#include "platform/nav/NavMeshTriangulation.h"

namespace narik {

class AnimasiHP;
class Button;
class DistanceToPrice;
class GameObject;
class Image;
class KeyValueStore;
class PathGPS;
class RandomizeNPCChar;
class RectTransform;
class Routine;
class Text;

// The life of a ride order: the driver app online or offline, the random arrival of orders, the
// customer and the destination placed in the city, the acceptance countdown, accepting, rejecting,
// cancelling, delivery and finishing with the fare paid and the counters kept in the store.
// It sits below the motorcycle, where the motorcycle's contacts find it.
class Kiv_OrderManager : public Component {
  public:
    AnimasiHP* playerHp = nullptr;  // the phone; its object is also the centre of the pick-up search
    DistanceToPrice* distanceToPrice = nullptr;
    PathGPS* gps = nullptr;
    RandomizeNPCChar* randomNPC = nullptr;
    Button* orderanButton = nullptr;  // clickable only while an order is held
    Image* statusAplikasiImage = nullptr;
    GameObject* panelStatusAplikasi = nullptr;  // the status pop-up, normally scaled to zero
    Text* statusAplikasiText = nullptr;
    GameObject* customer = nullptr;
    GameObject* tujuanCustomer = nullptr;  // the destination marker
    GameObject* panelBatalkan = nullptr;   // the cancel confirmation
    GameObject* batalkanButton = nullptr;
    GameObject* terimaButton = nullptr;
    GameObject* tolakButton = nullptr;
    GameObject* selesaiButton = nullptr;
    Text* dariText = nullptr;
    Text* tujuanText = nullptr;
    std::string totalOrderKey = "total_order";
    Text* totalOrderText = nullptr;
    std::string orderSelesaiKey = "order_selesai";
    Text* orderSelesaiText = nullptr;
    std::string orderBatalKey = "order_batal";
    Text* orderBatalText = nullptr;
    std::string saldoKey = "saldo";
    Text* saldoText = nullptr;
    RectTransform* kontenHistory = nullptr;
    std::string historyPrefabs;  // template of one history entry
    std::string historyKey = "jumlah_history";
    Image* starFilling = nullptr;

  private:
    std::int64_t totalRatings = 0;  // of every stored entry, so the sum is taken in 64 bits

  public:
    float d_DeliveryTime = 0.f;
    float d_CrashingScore = 100.f;
    std::vector<ReviewScriptable> reviewCustomer;
    bool statusAplikasi = false;
    float getOrderanPersentage = 10.f;
    float minCheckInterval = 3.f;
    float maxCheckInterval = 10.f;
    float spawnCustomerRadius = 200.f;
    std::string namaAreaNavMesh = "Jalanan";

  private:
    int navMeshAreaMask = 0;

  public:
    float durasiDapatOrderan = 5.f;
    Text* textDurasiDapatOrderan = nullptr;
    bool dapatOrderan = false;
    bool orderanDiterima = false;
    bool npcDiMotor = false;
    // The held offer's route is measured and its fare known; the order card waits for it rather than
    // show placeholders.
    bool d_OrderPriced = false;

    // Random destination draws before the nearest yard vertex is taken instead (see
    // TujuanCustomerRandomPos).
    static constexpr int kMaxDestinationDraws = 64;
    // The history shows the newest rides only: building a line per stored ride made a long career
    // (or a damaged count) cost seconds and gigabytes at every start.
    static constexpr int kShownHistoryLines = 50;

    void TombolStatusAplikasi();
    void SetPersentaseOrderan(float persentase) { getOrderanPersentage = persentase; }
    void CheckOrderanRate();
    float RandomCheckInterval();
    void DapatOrderan();
    Vec3 CustomerRandomPos(float yOffset);
    Vec3 TujuanCustomerRandomPos(float yOffset);
    void WaitCalculation();
    void WaitCalculation2();
    void CheckAreas();
    Routine DurasiTerimaOrderan();
    void TerimaOrderan();
    void TolakOrderan();
    void BatalkanOrderan();
    void OrderanSelesai();
    void SelesaikanOrderan();
    void SetTotalOrderProfile();
    void SetOrderSelesaiProfile();
    void SetOrderBatalProfile();
    void SetSaldoProfile();
    void AnimasiPanelStatusAplikasiShow();
    void AnimasiPanelStatusAplikasiHide();
    // The ride history and the profile's stars, rebuilt from the store (true) or extended by the
    // ride just finished (false).
    void ShowHistoryCustomer(bool isStart);
    // Stars for the ride's speed: its time against the fare route's kilometres.
    int CalculateRatingTime(float distance, float deliveryTime) const;
    // Stars for care, from the crash score.
    int CalculateRatingCrash() const;
    // A crash at `rBvel` m/s with the customer aboard costs a point per 5 m/s.
    void DecreaseScoreCrashing(float rBvel);

    const NavMeshTriangulation& navTriangulation() const { return triangulation; }
    int areaMask() const { return navMeshAreaMask; }

    void Awake() override;
    void Start() override;

  private:
    KeyValueStore* store() const;
    // The entry of the ride just finished: its customer, fare, stars and a review for them.
    RideHistoryEntry RateFinishedRide();
    bool TouchesRoad(Vec3 point) const;
    Vec3 NearestOffRoadVertex(Vec3 from) const;
    void TakeTriangulation();
    void AddToCounter(const std::string& key);
    void AddHistoryLine(const RideHistoryEntry& entry, int index);
    void DropOldestHistoryLines();
    void ShowProfileCount(Text* text, const std::string& key);
    static void SetShown(GameObject* object, bool shown);
    // The name of the last "Area" volume around the point, if any.
    bool AreaNameAt(Vec3 point, std::string& name) const;

    NavMeshTriangulation triangulation;
    // The index of the next history entry to put on the screen: the count of entries once the list
    // is built, whatever number of lines it keeps.
    int historyBuilt_ = 0;
};

}  // namespace narik
