// Which texts make up the Chinese article lessons of types 0 (格言), 1 (散文) and 2 (诗词).
//
// Each type is a plan of 30 lessons. A lesson is filled from a stream of pieces (a poem, a
// passage, a group of sayings); pieces are never split, and a lesson takes pieces from its
// stream until it reaches the target length of its number (see build.js), so the lessons grow
// from short to long. A stream keeps its place from one lesson to the next.
'use strict';

// ---- type 0: 格言 ----
// 增广贤文 and 论语 and 幽梦影 are taken in the order of the books; 孟子 as chosen passages
// (chapter index, first and last paragraph of a dialogue, counted from 0 in the package data;
// 'each' marks a run of single sayings, each of them a piece of its own).
const MENGZI_PASSAGES = [
    [7, 5, 25, 'each'],  // 离娄下: 人有不为也，而后可以有为 ...
    [12, 1, 31, 'each'], // 尽心上: 君子有三乐 ...
    [0, 0, 1],    // 何必曰利
    [0, 4, 6],    // 五十步笑百步
    [3, 0, 0],    // 天时不如地利
    [5, 2, 3],    // 大丈夫
    [5, 29, 30],  // 月攘一鸡
    [11, 52, 52], // 生于忧患，死于安乐
    [13, 15, 15], // 民为贵
    [10, 25, 25], // 一暴十寒
    [10, 27, 27], // 求其放心
    [0, 15, 16],  // 仁者无敌
    [5, 24, 26],  // 一齐人傅之，众楚人咻之
    [2, 35, 35],  // 以德服人
    [2, 38, 38],  // 四端
    [2, 40, 40],  // 善与人同
    [10, 26, 26], // 鱼我所欲也
    [10, 24, 24], // 牛山之木
    [5, 31, 35],  // 予岂好辩哉
    [2, 37, 37],  // 尊贤使能
    [2, 39, 39],  // 矢人函人
];

const MAXIMS = {
    streams: {
        zengguang: { kind: 'zengguang' },
        lunyu: { kind: 'lunyu', chapters: ['学而篇', '里仁篇', '述而篇', '泰伯篇', '子罕篇', '卫灵公篇', '子张篇'] },
        // 春听鸟声: the package has 欺乃 where the book has 欸乃, which the Wubi tables cannot code.
        youmeng: { kind: 'youmengying', skip: ['春听鸟声'] },
        zhuzi: { kind: 'zhuzijiaxun' },
        mengzi: { kind: 'mengzi', passages: MENGZI_PASSAGES },
    },
    lessons: [
        ...Array(8).fill('zengguang'),
        ...Array(8).fill('lunyu'),
        ...Array(5).fill('youmeng'),
        'zhuzi',
        ...Array(3).fill('youmeng'),
        ...Array(5).fill('mengzi'),
    ],
};

// ---- type 1: 散文 ----
// Whole pieces from 古文观止, by title, one lesson each or two short ones together; the list
// runs from short and plain to long and argued.
const ESSAYS = {
    lessons: [
        ['陋室铭', '读孟尝君传'],
        ['五柳先生传'],
        ['阴饴甥对秦伯'],
        ['五帝本纪赞'],
        ['项羽本纪赞'],
        ['介之推不言禄'],
        ['严先生祠堂记'],
                ['蹇叔哭师'],
        ['孔子世家赞', '春夜宴桃李园序'],
        ['曹刿论战'],
        ['杂说·龙说', '杂说·马说'],
        ['唐雎说信陵君', '送董邵南游河北序'],
        ['五代史伶官传序'],
        ['桃花源记'],
        ['兰亭集序'],
        ['赠黎安二生序'],
        ['送杨少尹序'],
        ['喜雨亭记'],
        ['岳阳楼记'],
        ['醉翁亭记'],
        ['凌虚台记'],
        ['纵囚论'],
        ['师说'],
        ['谏太宗十思疏'],
        ['黄州快哉亭记'],
        ['种树郭橐驼传'],
        ['陈情表'],
        ['游褒禅山记'],
        ['前赤壁赋'],
        ['触龙说赵太后'],
    ],
};

// ---- type 2: 诗词 ----
// 唐诗三百首 in the order of its sections, from the quatrains to the regulated verse, with
// 宋词 lessons between them, and 琵琶行 to close.
const TANG_SECTIONS = ['五言绝句', '七言绝句', '乐府', '五言律诗', '七言律诗'];
// 宋词 by author and first words (and the tune name to show where the package gives two),
// from the short songs to the long ones.
const SONG_CI = [
    '李清照:昨夜雨疏', '李清照:常记溪亭', '晏殊:一曲新词', '欧阳修:去年元夜', '李之仪:我住长江头',
    '苏轼:簌簌衣巾', '辛弃疾:郁孤台下', '辛弃疾:少年不识', '陆游:驿外断桥', '辛弃疾:茅檐低小',
    '陆游:当年万里', '苏轼:缺月挂疏桐', '辛弃疾:明月别枝', '李清照:薄雾浓云', '朱敦儒:我是清都',
    '李清照:风住尘香', '蒋捷:少年听雨', '秦观:雾失楼台', '岳飞:昨夜寒蛩', '秦观:纤云弄巧', '晏几道:梦后楼台', '苏轼:花褪残红', '柳永:伫倚危楼:蝶恋花',
    '李清照:红藕香残', '范仲淹:塞下秋来', '李清照:天接云涛', '晏殊:槛菊愁烟:蝶恋花', '晏殊:燕子来时', '周邦彦:燎沈香', '辛弃疾:醉里挑灯', '苏轼:莫听穿林', '范仲淹:碧云天',
    '辛弃疾:东风夜放', '贺铸:凌波不过:青玉案', '张先:水调数声', '苏轼:十年生死:江城子', '苏轼:老夫聊发:江城子',
    '苏轼:明月几时有', '陈亮:不见南师久', '岳飞:怒发冲冠', '苏轼:大江东去', '张孝祥:洞庭青草',
    '李清照:寻寻觅觅', '姜夔:淮左名都', '文天祥:乾坤能大:念奴娇', '王安石:登临送目', '柳永:寒蝉凄切',
    '辛弃疾:千古江山', '秦观:山抹微云', '李清照:落日熔金', '苏轼:似花还似非花',
    '辛弃疾:更能消', '张元干:梦绕神州',
];
const SONG = 'song';
const TANG = 'tang';
const POEMS = {
    streams: {
        tang: { kind: 'tang300', sections: TANG_SECTIONS },
        song: { kind: 'songci', picks: SONG_CI },
        pipa: { kind: 'tang300', titles: ['琵琶行'] },
    },
    lessons: [
        TANG, TANG, TANG, SONG, TANG, TANG, SONG, TANG, TANG, SONG,
        TANG, TANG, SONG, TANG, TANG, SONG, TANG, TANG, SONG, TANG,
        TANG, SONG, TANG, TANG, SONG, TANG, TANG, SONG, TANG, 'pipa',
    ],
};

module.exports = { MAXIMS, ESSAYS, POEMS };
