"""The form box of a grammar point: how its ending attaches, its question form and how it sounds.

A chapter source gives each grammar point `form`, a list of (label, Korean text) rows, for example

    form=[('C', '먹다 → 먹[습니다]'), ('V', '가다 → [갑니다]'), ('L', '만들다 → [만듭니다]'),
          ('Q', '먹[습니까]? 가[ㅂ니까]?'), ('SOUND', '［먹씀니다］ ［감니다］')]

The build writes the rows under the Korean explanation (the `meaning` column, which every learner
sees) with the labels in grey, and under each translated explanation a key to the labels in that
language: the forms themselves are Korean and are shown once. `('Q', None)` says that the ending
has no question form. Pronunciations are written in full-width brackets ［ ］, because the study
screen turns [ ] into the blue highlight (used here for the ending).
"""
import re

# label: [Korean label shown in the box, then what it means in eng, rus, chn, idn, vnm]
LABELS = {
    'C': ['받침 ○', 'after a final consonant', 'после согласного', '有收音', 'setelah konsonan akhir',
          'sau phụ âm cuối (có patchim)'],
    'V': ['받침 ×', 'after a vowel', 'после гласного', '无收音', 'setelah vokal',
          'sau nguyên âm (không có patchim)'],
    'L': ['ㄹ 받침', 'after ㄹ', 'после ㄹ', '收音为ㄹ', 'setelah ㄹ', 'sau patchim ㄹ'],
    'AO': ['ㅏ·ㅗ', 'stem vowel ㅏ or ㅗ', 'гласный основы ㅏ или ㅗ', '词干元音为ㅏ、ㅗ',
           'vokal akar ㅏ atau ㅗ', 'nguyên âm gốc là ㅏ hoặc ㅗ'],
    'EO': ['그 외', 'any other stem vowel', 'другие гласные основы', '其他元音', 'vokal akar lainnya',
           'các nguyên âm gốc khác'],
    'HA': ['하다', 'verbs in 하다', 'глаголы на 하다', '하다类动词', 'verba 하다', 'động từ 하다'],
    'ANY': ['모든 동사', 'every verb, with or without a final consonant', 'любой глагол, с согласным на конце или без',
            '所有动词，有无收音都一样', 'semua verba, berakhiran konsonan atau tidak',
            'mọi động từ, có hay không có patchim'],
    'VERB': ['동사', 'verb', 'глагол', '动词', 'verba', 'động từ'],
    'ADJ': ['형용사', 'adjective', 'прилагательное', '形容词', 'adjektiva', 'tính từ'],
    'NOUN': ['명사', 'noun', 'существительное', '名词', 'nomina', 'danh từ'],
    'PAST': ['과거', 'past', 'прошедшее время', '过去时', 'lampau', 'quá khứ'],
    'Q': ['질문', 'question', 'вопрос', '疑问句', 'pertanyaan', 'câu hỏi'],
    'SOUND': ['발음', 'pronunciation', 'произношение', '发音', 'pelafalan', 'phát âm'],
}
ATTACH = ('C', 'V', 'L', 'AO', 'EO', 'HA', 'ANY', 'VERB', 'ADJ', 'NOUN', 'PAST')
# Labels that only make sense together: a consonant row needs its vowel row, and so on.
PAIRS = (('C', 'V'), ('V', 'C'), ('AO', 'EO'), ('EO', 'AO'))
GREY = '<color=#8A94A6>'
END = '</color>'
KEY_SEPARATOR = {1: ' · ', 2: ' · ', 3: '；', 4: ' · ', 5: ' · '}
# The description column of the study screen holds about twelve Hangul syllables a line; a box
# row longer than that wraps and no longer reads as a row.
ROW_WIDTH = 12.7

HANGUL = (0xAC00, 0xD7A3)
# Finals (종성 index) that nasalise before ㄴ or ㅁ: ㄱ ㄲ ㄳ ㄺ ㅋ / ㄷ ㅅ ㅆ ㅈ ㅊ ㅌ ㅎ / ㅂ ㅄ ㄿ ㅍ.
NASALISING_FINALS = {1, 2, 3, 9, 24, 7, 19, 20, 22, 23, 25, 27, 17, 18, 14, 26}
NASAL_INITIALS = {2, 6}  # ㄴ, ㅁ (초성 index)


def rows(form):
    """The (label, text) rows that are shown, in the source's order."""
    return [(label, t) for label, t in form if t is not None]


def korean_box(form):
    """The lines written under the Korean explanation."""
    return '\n'.join('%s%s%s %s' % (GREY, LABELS[label][0], END, t) for label, t in rows(form))


def label_key(form, lang):
    """One line naming, in language `lang` (1..5), what the box's labels mean."""
    seen = []
    for label, _ in rows(form):
        if label not in seen:
            seen.append(label)
    return KEY_SEPARATOR[lang].join('%s%s%s %s' % (GREY, LABELS[l][0], END, LABELS[l][lang]) for l in seen)


def width(text):
    """The line width in Hangul syllables, roughly, of a row as the screen draws it."""
    plain = re.sub(r'<[^>]*>', '', text).replace('[', '').replace(']', '')
    w = 0.0
    for ch in plain:
        if ch == ' ':
            w += 0.3
        elif ord(ch) < 0x2000:
            w += 0.55
        else:
            w += 1.0
    return w


def nasalises(text):
    """Whether a written form is pronounced otherwise than spelled because a final before ㄴ or ㅁ
    turns nasal (합니다 [함니다], 먹는다 [멍는다])."""
    plain = text.replace('[', '').replace(']', '')
    for a, b in zip(plain, plain[1:]):
        if not (HANGUL[0] <= ord(a) <= HANGUL[1] and HANGUL[0] <= ord(b) <= HANGUL[1]):
            continue
        final = (ord(a) - HANGUL[0]) % 28
        initial = (ord(b) - HANGUL[0]) // 588
        if final in NASALISING_FINALS and initial in NASAL_INITIALS:
            return True
    return False


def problems(form):
    """What is missing or wrong in a grammar point's form box (empty when it is complete)."""
    if not form:
        return ['has no form box (form=[...]: how the ending attaches, the question form, the pronunciation)']
    out = []
    labels = [label for label, _ in form]
    unknown = [l for l in labels if l not in LABELS]
    if unknown:
        return ['form box: unknown label(s) %s; known: %s' % (', '.join(unknown), ', '.join(LABELS))]
    if not any(l in ATTACH for l in labels):
        out.append('form box: no row says how the ending attaches (%s)' % ', '.join(ATTACH))
    for a, b in PAIRS:
        if a in labels and b not in labels:
            out.append('form box: a %s row needs its %s row' % (a, b))
    if 'Q' not in labels:
        out.append("form box: no question row (write ('Q', None) when the ending has no question form)")
    for label, t in form:
        if t is None:
            if label != 'Q':
                out.append('form box: only the question row may be None')
            continue
        if '[' in t.replace('［', '') and t.count('[') != t.count(']'):
            out.append('form box: a "[" without its "]" in %r' % t)
        if width('%s %s' % (LABELS[label][0], t)) > ROW_WIDTH:
            out.append('form box: the row %r is too wide for the description column (about %d syllables; '
                       'shorten it or split it into two rows)' % (t, int(ROW_WIDTH)))
    sound = [t for label, t in form if label == 'SOUND' and t]
    if sound and ('［' not in sound[0] or '］' not in sound[0]):
        out.append('form box: write the pronunciation in full-width brackets ［ ］ (the screen colours [ ])')
    spelled = [t for label, t in form if label != 'SOUND' and t]
    if not sound and any(nasalises(t) for t in spelled):
        out.append('form box: a form sounds otherwise than spelled (a final before ㄴ/ㅁ turns nasal, '
                   '합니다 ［함니다］); add a SOUND row')
    return out
