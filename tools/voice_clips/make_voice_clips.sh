#!/usr/bin/env bash
# Makes the recorded phrases of the voice announcements (assets/audio/男声/ and 女声/) and the
# silent warm-up clip (assets/audio/empty.mp3) with espeak-ng (Mandarin voice "cmn") and sox.
# Run once by hand after changing a phrase; the clips are committed, so neither the build nor
# the tests need these tools:  apt-get install espeak-ng sox libsox-fmt-mp3
# Usage: tools/voice_clips/make_voice_clips.sh [assets folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$here/assets}/audio
for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install espeak-ng sox libsox-fmt-mp3)" >&2; exit 1; }
done

# The file name of each clip, then what is said. The names are the phrases the announcer asks
# for; a digit is read as its Chinese numeral so that the clips spell amounts and dates.
clips=(
  "尊敬的客户您好|尊敬的客户您好" "您本次消费|您本次消费" "您本次成功充值|您本次成功充值"
  "核销后剩余|核销后剩余" "会员卡内余额|会员卡内余额" "会员有效期到|会员有效期到" "会员积分|会员积分"
  "共计欠款|共计欠款" "赠送金额|赠送金额" "您有|您有" "条微信预约还未处理|条微信预约还未处理"
  "条预约提醒|条预约提醒" "欢迎您的下次光临|欢迎您的下次光临"
  "请输入会员卡号|请输入会员卡号" "请输入会员卡号或者电话号码|请输入会员卡号或者电话号码"
  "请输入会员密码|请输入会员密码" "请输入密码|请输入密码" "请输入原密码|请输入原密码"
  "请输入新密码|请输入新密码" "请确认新密码|请确认新密码" "请输入老板帐号密码|请输入老板账号密码"
  "0|零" "1|一" "2|二" "3|三" "4|四" "5|五" "6|六" "7|七" "8|八" "9|九"
  "十|十" "百|百" "千|千" "万|万" "点|点" "元|元" "分|分" "年|年" "月|月" "日|日"
)
# Folder and espeak-ng voice of each recorded voice.
voices=("男声|cmn" "女声|cmn+f3")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for v in "${voices[@]}"; do
  dir=${v%%|*}
  voice=${v#*|}
  mkdir -p "$out/$dir"
  for c in "${clips[@]}"; do
    name=${c%%|*}
    text=${c#*|}
    espeak-ng -v "$voice" -s 190 -w "$tmp/raw.wav" "$text"
    # 22.05 kHz mono like the chime; leading and trailing silence cut so that the clips of a
    # sequence follow one another closely.
    sox "$tmp/raw.wav" -r 22050 -c 1 -b 16 "$out/$dir/$name.wav" \
      silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse pad 0 0.05
  done
done
# A quarter second of silence: playing it readies the sound output before the first words.
sox -n -r 22050 -c 1 -C 32 "$out/empty.mp3" trim 0 0.25
echo "made ${#clips[@]} clips in each of ${#voices[@]} voices under $out"
