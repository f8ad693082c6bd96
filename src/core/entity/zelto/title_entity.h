#pragma once

// Job titles and their commission rules. The rules travel inside the title as one JSON text
// (`data`) whose all-digit keys are written without quotes (bare_key_json.h).

#include <QList>
#include <optional>

#include "core/entity/base_item_entity.h"
#include "core/entity/zelto/keyed_map.h"
#include "core/enums/zelto.h"

namespace tallora {

// The commission scheme of a title.
enum class DeductType {
  FIXED_DEDUCT_PER_SERVICE,
  FIXED_DEDUCT_PER_HOUR,
  LADDER_DEDUCT_PER_SERVICE,
  LADDER_DEDUCT_FOR_HOURS,
  RATIO_DEDUCT_PER_SERVICE,
  RATIO_DEDUCT_FOR_PRICE,
  RATIO_PAIR_DEDUCT_FOR_PRICE,
};

template <>
struct EnumTraits<DeductType> {
  static constexpr const char* typeName = "DeductType";
  static constexpr EnumEntry entries[] = {
      {"FIXED_DEDUCT_PER_SERVICE", "每个服务按次数固定提成"},
      {"FIXED_DEDUCT_PER_HOUR", "所有服务按钟数固定提成"},
      {"LADDER_DEDUCT_PER_SERVICE", "每个服务按次数阶梯提成"},
      {"LADDER_DEDUCT_FOR_HOURS", "所有服务按钟数阶梯提成"},
      {"RATIO_DEDUCT_PER_SERVICE", "每个服务按收入比例提成"},
      {"RATIO_DEDUCT_FOR_PRICE", "所有服务按收入比例提成"},
      {"RATIO_PAIR_DEDUCT_FOR_PRICE", "每个服务按金额或比例提成"},
  };
};

// The label of an assign type in commission texts ("轮钟" ... "加班钟").
QString deductAssignLabel(AssignType type);

// One ladder: key "0" holds the base amount, every other key a count N above which its
// amount applies.
struct LadderEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(LadderEntity)
  std::optional<bool> aggressive;
  std::optional<Json> ladders;  // a JSON object with at least one entry, or nothing
  std::optional<bool> minorItemMin;

  // Nothing set: the rules hold no ladder of this kind (the appointment-clock ladder is
  // always there as a record).
  bool isUnset() const { return !aggressive && !ladders && !minorItemMin; }
};

// One service's entry of the amount-or-percentage scheme.
struct RatioPair {
  TALLORA_RECORD(RatioPair)
  std::optional<bool> ratio;  // true: `value` is a percentage; else an amount in yuan
  std::optional<double> value;
};

// A service pooled into another service's ladder; `count` in hundredths of a ladder count.
struct ServiceAndCount {
  TALLORA_RECORD(ServiceAndCount)
  std::optional<qint64> serviceId;
  std::optional<qint64> count;
};

// The commission rules of a title. Decoding is strict where it builds maps and records
// itself (it throws JsonTypeError); scalars are lenient.
struct DeductEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(DeductEntity)

  using AmountMap = KeyedMap<double>;  // percentages
  using MoneyMap = KeyedMap<Money>;    // fixed commissions
  using RatioPairMap = KeyedMap<RatioPair>;

  std::optional<DeductType> type;
  KeyedMap<LadderEntity> perServiceLadderDeduct;
  Box<LadderEntity> allHourLadderDeduct;
  LadderEntity allServiceLadderDeductEx;
  std::optional<bool> ladderExEnable;
  std::optional<bool> minorItemMin;
  MoneyMap perServiceFixedDeduct, perServiceFixedDeductEx, perServiceFixedDeductTemp,
      perServiceFixedDeductCond, perServiceFixedDeductAdd, perServiceFixedDeductAddWork;
  AmountMap perServiceRatioDeduct, perServiceRatioDeductEx, perServiceRatioDeductTemp,
      perServiceRatioDeductCond, perServiceRatioDeductAdd, perServiceRatioDeductAddWork;
  std::optional<Money> allHourFixedDeduct, allHourFixedDeductEx, allHourFixedDeductTemp,
      allHourFixedDeductCond, allHourFixedDeductAdd, allHourFixedDeductAddWork;
  std::optional<double> allPriceRatioDeduct, allPriceRatioDeductEx, allPriceRatioDeductTemp,
      allPriceRatioDeductCond, allPriceRatioDeductAdd, allPriceRatioDeductAddWork;
  RatioPairMap perServiceRatioPairDeduct, perServiceRatioPairDeductEx,
      perServiceRatioPairDeductTemp, perServiceRatioPairDeductCond, perServiceRatioPairDeductAdd,
      perServiceRatioPairDeductAddWork;
  std::optional<bool> ratioOnRealPay;
  std::optional<qint64> ratioOnRealMoney;
  std::optional<bool> ratioOnRealPayEx;
  std::optional<KeyedMap<QList<ServiceAndCount>>> perServiceLadderDeductServiceGroup2;
  std::optional<KeyedMap<QList<qint64>>> perServiceLadderDeductServiceGroup;  // carried only
  std::optional<bool> ready;

  // In memory only: the service a per-service editor is working on.
  OptionalText editServiceId;
  OptionalText editServiceName;

  // The maps and amounts of one assign type.
  const MoneyMap& perServiceFixed(AssignType t) const;
  const AmountMap& perServiceRatio(AssignType t) const;
  const RatioPairMap& perServiceRatioPair(AssignType t) const;
  MoneyMap& perServiceFixed(AssignType t);
  AmountMap& perServiceRatio(AssignType t);
  RatioPairMap& perServiceRatioPair(AssignType t);
  // The whole-store amount and percentage of one assign type.
  const std::optional<Money>& allHourFixed(AssignType t) const;
  const std::optional<double>& allPriceRatio(AssignType t) const;
  std::optional<Money>& allHourFixed(AssignType t);
  std::optional<double>& allPriceRatio(AssignType t);

  // The map decoders of one ratio map, one fixed-amount map, one ratio-pair map and the
  // per-service ladders; an empty map for null. They throw JsonTypeError on what the rules
  // refuse.
  static AmountMap getData(const Json& map);
  static MoneyMap getMoneyData(const Json& map);
  static RatioPairMap getRationData(const Json& map);
  static KeyedMap<LadderEntity> getPerLadderData(const Json& map);

  // The rules of a title's `data` text; nothing when the text is missing, not JSON or
  // refused by the decoder.
  static std::optional<DeductEntity> fromRulesText(const std::optional<QString>& data);
  // The rules in the title's text form.
  QString toRulesText() const;

  // The texts of one service's rules under each per-service scheme.
  static QString getObjectEntityDescription(const DeductEntity& rules, qint64 serviceId);
  static QString getRatioDeductServiceObjectEntityDescription(const DeductEntity& rules,
                                                              qint64 serviceId);
  static QString getObjectEntityRationDescription(const DeductEntity& rules, qint64 serviceId);
  static QString showLadderDeductPerServiceObjectEntityDescription(const DeductEntity* rules,
                                                                   qint64 serviceId);
};

// A job title with its guaranteed salary and commission scheme.
struct TitleEntity : BaseItemEntity {
  TALLORA_ITEM_RECORD(TitleEntity)
  OptionalText name;
  std::optional<DeductType> deduct;
  std::optional<qint64> storeId;
  std::optional<Money> salary;
  std::optional<qint64> accumulation;
  OptionalText data;
  std::optional<ValidState> vs;
  std::optional<qint64> ddate;
  OptionalText dop;

  // Not on the wire: the rules decoded from `data` by whoever loads the title.
  DeductEntity deductEntity;

};

}  // namespace tallora
