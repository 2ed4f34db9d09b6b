// Written by tools/generate-assets.sh from the catalogues: the page's words in
// every language the game speaks.
var CRADLE_LANGUAGES = {
  "ar": {
    "dir": "rtl",
    "failed": "لا يمكن تشغيل المهد في هذا المتصفح.",
    "loading": "جارٍ التحميل…",
    "title": "المهد"
  },
  "de": {
    "dir": "ltr",
    "failed": "Wiege kann in diesem Browser nicht starten.",
    "loading": "Wird geladen…",
    "title": "Wiege"
  },
  "en": {
    "dir": "ltr",
    "failed": "Cradle could not start in this browser.",
    "loading": "Loading…",
    "title": "Cradle"
  },
  "es": {
    "dir": "ltr",
    "failed": "Cuna no puede iniciarse en este navegador.",
    "loading": "Cargando…",
    "title": "Cuna"
  },
  "fr": {
    "dir": "ltr",
    "failed": "Berceau ne peut pas démarrer dans ce navigateur.",
    "loading": "Chargement…",
    "title": "Berceau"
  },
  "hi": {
    "dir": "ltr",
    "failed": "पालना इस ब्राउज़र में शुरू नहीं हो सका।",
    "loading": "लोड हो रहा है…",
    "title": "पालना"
  },
  "it": {
    "dir": "ltr",
    "failed": "Culla non riesce ad avviarsi in questo browser.",
    "loading": "Caricamento…",
    "title": "Culla"
  },
  "ja": {
    "dir": "ltr",
    "failed": "このブラウザではゆりかごを起動できません。",
    "loading": "よみこみ中…",
    "title": "ゆりかご"
  },
  "ko": {
    "dir": "ltr",
    "failed": "이 브라우저에서는 요람을 시작할 수 없어요.",
    "loading": "불러오는 중…",
    "title": "요람"
  },
  "nl": {
    "dir": "ltr",
    "failed": "Wieg kan niet starten in deze browser.",
    "loading": "Laden…",
    "title": "Wieg"
  },
  "pl": {
    "dir": "ltr",
    "failed": "Kołyska nie może się uruchomić w tej przeglądarce.",
    "loading": "Wczytywanie…",
    "title": "Kołyska"
  },
  "pt-BR": {
    "dir": "ltr",
    "failed": "O Berço não consegue iniciar neste navegador.",
    "loading": "Carregando…",
    "title": "Berço"
  },
  "ru": {
    "dir": "ltr",
    "failed": "Колыбелька не может запуститься в этом браузере.",
    "loading": "Загрузка…",
    "title": "Колыбелька"
  },
  "tr": {
    "dir": "ltr",
    "failed": "Beşik bu tarayıcıda başlatılamıyor.",
    "loading": "Yükleniyor…",
    "title": "Beşik"
  },
  "uk": {
    "dir": "ltr",
    "failed": "Колиска не може запуститися в цьому браузері.",
    "loading": "Завантаження…",
    "title": "Колиска"
  },
  "zh-Hans": {
    "dir": "ltr",
    "failed": "摇篮无法在此浏览器中启动。",
    "loading": "正在加载…",
    "title": "摇篮"
  }
};
