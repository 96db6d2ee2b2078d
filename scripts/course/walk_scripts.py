#!/usr/bin/env python3
"""Writes the driver scripts that walk every complete chapter of the shipped course.

For each walk in WALKS (a chapter and the learner's language) it writes tests/e2e/walk_c{cat}_{ch}_{lang}.txt:
a learner on the chapter's study list goes from the warm-up quiz through the words (each entry's three
sounds played), the grammar (each example's sound played), the dialogue down one of the eight stories,
the true/false step and the final quiz (every answer the right one, so it passes with 100), then the
culture piece where the chapter has one. The right answers, the texts to expect, the clip names and the
dialogue path all come from data/Tables, so the scripts follow the content; after an edit of a chapter
run

    python3 scripts/course/walk_scripts.py           # rewrite the scripts
    python3 scripts/course/walk_scripts.py --check   # exit 1 if a committed script is out of date

The scripts are run by tests/e2e/CourseWalkE2eTest.cpp, which also checks the log for missing
resources. The generator leaves out an expect-text wherever the screen shows something the tables do
not fix (the learner's character name in place of "[NAME]").
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
TABLES = os.path.join(ROOT, 'data', 'Tables')
OUT = os.path.join(ROOT, 'tests', 'e2e')
STAR = '\u2605'

# (category, chapter, language, story): every complete chapter in Korean and in one other language,
# so that each language is walked; the stories (0..7 = "000".."111") spread over all eight endings.
WALKS = [
    (1, 1, 'kor', 0), (1, 1, 'eng', 7),
    (1, 2, 'kor', 1), (1, 2, 'rus', 6),
    (1, 3, 'kor', 2), (1, 3, 'chn', 5),
    (1, 4, 'kor', 3), (1, 4, 'idn', 4),
    (1, 5, 'kor', 4), (1, 5, 'vnm', 3),
    (1, 6, 'kor', 5), (1, 6, 'eng', 2),
    (1, 7, 'kor', 6), (1, 7, 'rus', 1),
    (1, 8, 'kor', 7), (1, 8, 'idn', 0),
    (1, 9, 'kor', 0), (1, 9, 'vnm', 7),
    (1, 10, 'kor', 1), (1, 10, 'chn', 6),
    (1, 11, 'kor', 2), (1, 11, 'eng', 5),
    (1, 12, 'kor', 3), (1, 12, 'rus', 4),
    (2, 1, 'kor', 2), (2, 1, 'chn', 5),
    (2, 2, 'kor', 1), (2, 2, 'vnm', 6),
    (2, 3, 'kor', 3), (2, 3, 'eng', 4),
    (2, 4, 'kor', 0), (2, 4, 'rus', 7),
    (2, 5, 'kor', 5), (2, 5, 'idn', 2),
    (2, 6, 'kor', 6), (2, 6, 'chn', 3),
    (2, 7, 'kor', 4), (2, 7, 'eng', 1),
    (2, 8, 'kor', 2), (2, 8, 'vnm', 5),
    (2, 9, 'kor', 7), (2, 9, 'idn', 0),
    (2, 10, 'kor', 3), (2, 10, 'rus', 4),
    (2, 11, 'kor', 5), (2, 11, 'chn', 6),
    (2, 12, 'kor', 0), (2, 12, 'eng', 7),
    (3, 1, 'kor', 3), (3, 1, 'idn', 4),
    (3, 2, 'kor', 0), (3, 2, 'eng', 7),
    (3, 3, 'kor', 1), (3, 3, 'rus', 6),
    (3, 4, 'kor', 2), (3, 4, 'chn', 5),
    (3, 5, 'kor', 5), (3, 5, 'idn', 2),
    (3, 6, 'kor', 6), (3, 6, 'vnm', 1),
    (3, 7, 'kor', 7), (3, 7, 'eng', 0),
    (3, 8, 'kor', 0), (3, 8, 'rus', 4),
    (3, 9, 'kor', 3), (3, 9, 'chn', 6),
    (3, 10, 'kor', 4), (3, 10, 'idn', 3),
    (3, 11, 'kor', 5), (3, 11, 'vnm', 2),
    (3, 12, 'kor', 6), (3, 12, 'eng', 1),
    (4, 1, 'kor', 4), (4, 1, 'vnm', 3),
    (4, 2, 'kor', 0), (4, 2, 'eng', 7),
    (4, 3, 'kor', 1), (4, 3, 'rus', 6),
    (4, 4, 'kor', 2), (4, 4, 'chn', 5),
    (4, 5, 'kor', 3), (4, 5, 'idn', 4),
    (4, 6, 'kor', 5), (4, 6, 'vnm', 2),
    (4, 7, 'kor', 6), (4, 7, 'eng', 1),
    (4, 8, 'kor', 7), (4, 8, 'chn', 0),
    (4, 9, 'kor', 2), (4, 9, 'idn', 5),
    (4, 10, 'kor', 4), (4, 10, 'vnm', 3),
    (4, 11, 'kor', 6), (4, 11, 'rus', 1),
    (4, 12, 'kor', 5), (4, 12, 'eng', 2),
    (5, 1, 'kor', 5), (5, 1, 'eng', 2),
    (5, 2, 'kor', 0), (5, 2, 'rus', 7),
    (5, 3, 'kor', 1), (5, 3, 'chn', 6),
    (5, 4, 'kor', 3), (5, 4, 'idn', 4),
    (5, 5, 'kor', 6), (5, 5, 'vnm', 1),
    (5, 6, 'kor', 7), (5, 6, 'eng', 0),
    (5, 7, 'kor', 2), (5, 7, 'idn', 5),
    (5, 8, 'kor', 4), (5, 8, 'chn', 3),
    (5, 9, 'kor', 5), (5, 9, 'rus', 2),
    (5, 10, 'kor', 6), (5, 10, 'vnm', 7),
    (5, 11, 'kor', 0), (5, 11, 'eng', 3),
    (5, 12, 'kor', 1), (5, 12, 'chn', 4),
    (6, 1, 'kor', 6), (6, 1, 'rus', 1),
    (6, 2, 'kor', 0), (6, 2, 'eng', 5),
    (6, 3, 'kor', 2), (6, 3, 'chn', 3),
    (6, 4, 'kor', 4), (6, 4, 'idn', 7),
    (6, 5, 'kor', 1), (6, 5, 'vnm', 6),
    (6, 6, 'kor', 7), (6, 6, 'rus', 2),
    (6, 7, 'kor', 5), (6, 7, 'eng', 4),
    (6, 8, 'kor', 6), (6, 8, 'chn', 1),
    (6, 9, 'kor', 3), (6, 9, 'idn', 0),
    (6, 10, 'kor', 0), (6, 10, 'vnm', 5),
    (6, 11, 'kor', 6), (6, 11, 'rus', 1),
    (6, 12, 'kor', 4), (6, 12, 'idn', 2),
]

# Which per-language table a learner's language reads (the Word_/Grammar_ and the Exercise_/
# CulturePeek_ kinds differ for Korean), and the Scenario translation column suffix.
WORD_TABLE = {'kor': 'USA', 'eng': 'USA', 'rus': 'RUS', 'chn': 'CHN', 'idn': 'IDN', 'vnm': 'VNM'}
QUIZ_TABLE = {'kor': 'KOR', 'eng': 'USA', 'rus': 'RUS', 'chn': 'CHN', 'idn': 'IDN', 'vnm': 'VNM'}

STUDY_LIST = 'Canvas/StudiesPanel/StudyListPanel'
ANSWERS = 'Canvas/Bottom/MultipleChoice/ScrollView/BtnAnswerList/MultipleContent'
STUDY_LINE = 'Canvas/StudyPanel/StudyArea/StudyContent/StudyLine(Clone)/TxtKorean'


def load(name):
    with open(os.path.join(TABLES, name + '.json'), encoding='utf-8') as f:
        return json.load(f)['dataArray']


def of_chapter(rows, cat, ch, cat_key='category', ch_key='chapter'):
    return [r for r in rows if r[cat_key] == cat and r[ch_key] == ch]


def quoted(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def sound_key(text):
    """The comparison the word screen uses to find an entry's clip: Hangul syllables, ASCII letters,
    digits and '_' only."""
    return ''.join(c for c in text if ('\uac00' <= c <= '\ud7a3') or (c.isascii() and (c.isalnum() or c == '_')))


def plain(text):
    """A text as the driver reads it: rich-text tags removed."""
    return re.sub(r'<[^>]*>', '', text)


def clip_for(rows, column, text, sound_column):
    """The clip the screen picks for `text`: the last row whose `column` matches it."""
    found = ''
    for row in rows:
        if sound_key(row[column]) == sound_key(text):
            found = row[sound_column]
    return found


def final_score(questions):
    """The final quiz's score with every answer right: 100 at any number of questions (the whole
    points per question alone would give six questions 96)."""
    return 100


class Walk:
    def __init__(self, cat, ch, lang, story):
        self.cat, self.ch, self.lang, self.story = cat, ch, lang, story
        self.lines = []

    def add(self, *lines):
        self.lines.extend(lines)

    # ---- the quizzes -------------------------------------------------------------------------------

    def quiz(self, rows, step):
        for n, row in enumerate(rows, 1):
            self.add(f'# {step} Q{n}: {row["explaintype"]} / {row["answertype"]}')
            self.add(f'expect-text Canvas/Top/Symbol/Text "Q{n}"')
            kind = row['explaintype']
            if kind == 'IMAGE':
                self.add('expect-active Canvas/Top/ScrollView/Content/ImgDescription true')
            elif kind == 'SOUND':
                self.add('tap Canvas/Top/ScrollView/Content/SoundBox/BtnPlay',
                         f'expect-playing {row["filename"]}')
            if row['answertype'] == 'OX':
                self.add(f'tap Canvas/Bottom/OXContent/Btn{row["answer"].strip()}')
            else:
                answers = row['answers'].split(STAR)
                index = [a.strip() for a in answers].index(row['answer'].strip()) + 1
                self.add(f'expect-text {ANSWERS}/Answer{index} {quoted(f"{index}. {answers[index - 1]}")}',
                         f'tap {ANSWERS}/Answer{index}')
            self.add('tap Canvas/Bottom/BtnConfirm', 'expect-playing answer_right')
            if n < len(rows):
                self.add('wait 1.1')

    # ---- words and grammar -------------------------------------------------------------------------

    def entries(self, entries, clips):
        for i, (word, names) in enumerate(zip(entries, clips)):
            if i > 0:
                self.add('tap Canvas/Controls/BtnNext')
            self.add(f'expect-text Canvas/StudyArea/Description/TxtWord {quoted(plain(word))}')
            if i == len(entries) - 1:
                # The last entry completes the step: the panel waits collapsed, the entry readable.
                self.add('expect-active Canvas/CompleateSutdyBox/CompleteStudyPanel(Clone) true',
                         'expect-active /BtnShow true')
            self.add('tap Canvas/Controls/BtnPlay')
            self.add(*[f'expect-playing {name}' for name in names])
        # Next on the last entry opens the panel.
        self.add('expect-playing none', 'tap Canvas/Controls/BtnNext', 'expect-active /BtnContinue true')

    # ---- the dialogue ------------------------------------------------------------------------------

    def dialogue(self, rows):
        groups = {}
        for row in rows:
            segments = row['selection'].split('-')
            key = ''.join('0' if s == '선택1' else '1' if s == '선택2' else '' for s in segments) or '-'
            kind = {'일반': 'NORMAL', '분기': 'CONDITION'}.get(segments[-1], 'SELECTED')
            groups.setdefault(key, []).append((kind, row))
        path = format(self.story, '03b')
        key = '-'
        self.first_line(groups[key][0][1])
        for depth in range(3):
            group = groups[key]
            condition = next(i for i, (kind, _) in enumerate(group) if kind == 'CONDITION')
            for i in range(1, condition + 1):
                self.add('tap Canvas/StudyPanel/Toolbar/BtnNext')
                self.first_line(group[i][1])
            # Next on the branch point shows the prompt and the two answers.
            self.add('tap Canvas/StudyPanel/Toolbar/BtnNext')
            prefix = '' if key == '-' else key
            one, two = groups[prefix + '0'][0][1], groups[prefix + '1'][0][1]
            self.add(f'expect-text /BtnSelectOne/Text {quoted(one["player"] or one["npc"])}',
                     f'expect-text /BtnSelectTwo/Text {quoted(two["player"] or two["npc"])}')
            chosen = path[depth]
            self.add(f'tap /BtnSelect{"One" if chosen == "0" else "Two"}')
            key = prefix + chosen
            self.first_line(groups[key][0][1])
        story = groups[key]
        for i in range(1, len(story)):
            self.add('tap Canvas/StudyPanel/Toolbar/BtnNext')
            self.first_line(story[i][1])
        self.add(f'# past the last line of story {self.story + 1} ("{key}")',
                 'tap Canvas/StudyPanel/Toolbar/BtnNext',
                 'expect-active /CompleteStudyPanel(Clone) true')

    def first_line(self, row):
        text = (row['npc'] or row['player']).split('\n')[0]
        if '[NAME]' not in text:
            self.add(f'expect-text {quoted(STUDY_LINE)} {quoted(text)}')
        self.add(f'expect-playing {row["sound"]}')

    # ---- the whole chapter -------------------------------------------------------------------------

    def build(self):
        cat, ch, lang = self.cat, self.ch, self.lang
        exercise = of_chapter(load('Exercise_' + QUIZ_TABLE[lang]), cat, ch) or of_chapter(load('Exercise_KOR'), cat, ch)
        words = of_chapter(load('Word_' + WORD_TABLE[lang]), cat, ch) or of_chapter(load('Word_USA'), cat, ch)
        grammar = of_chapter(load('Grammar_' + WORD_TABLE[lang]), cat, ch) or of_chapter(load('Grammar_USA'), cat, ch)
        culture = of_chapter(load('CulturePeek_' + QUIZ_TABLE[lang]), cat, ch) or \
            of_chapter(load('CulturePeek_KOR'), cat, ch)
        scenario = of_chapter(load('Scenario'), cat, ch)
        word_sounds, grammar_sounds = load('WordSound'), load('GrammarSound')
        if not (exercise and words and grammar and scenario):
            sys.exit(f'chapter {cat}-{ch} is not complete')

        self.add(f'# Generated by scripts/course/walk_scripts.py from data/Tables: do not edit.',
                 f'# A learner ({lang}) walks chapter {ch} of category {cat} on the shipped content, from the',
                 '# warm-up quiz to the ' + ('culture piece' if culture else 'final quiz') +
                 f', every answer right, the dialogue to story {self.story + 1}.',
                 'expect-scene 2',
                 f'tap {STUDY_LIST}/BtnPriorLearn',
                 'expect-scene 5')
        self.quiz([r for r in exercise if r['quiztype'] == 'PriorLearn'], 'warm-up')
        self.add('expect-active Canvas/FinishSticker true', 'tap /BtnContinue', 'expect-scene 3')

        self.entries([w['word'] for w in words],
                     [[clip_for(word_sounds, 'word', w['word'], 'sound'),
                       clip_for(word_sounds, 'ex1', w['ex1'], 'ex1sound'),
                       clip_for(word_sounds, 'ex2', w['ex2'], 'ex2sound')] for w in words])
        self.add('tap /BtnContinue', 'expect-scene 4')
        self.entries([g['word'] for g in grammar],
                     [[clip_for(grammar_sounds, 'ex1', g['ex1'], 'ex1sound'),
                       clip_for(grammar_sounds, 'ex2', g['ex2'], 'ex2sound')] for g in grammar])
        self.add('tap /BtnContinue', 'expect-scene 6')

        self.dialogue(scenario)
        self.add('tap /BtnContinue', 'expect-scene 7')
        self.quiz([r for r in exercise if r['quiztype'] == 'OX'], 'true/false')
        self.add('expect-active Canvas/FinishSticker true', 'tap /BtnContinue', 'expect-scene 8')
        final = [r for r in exercise if r['quiztype'] == 'Synthesis']
        self.quiz(final, 'final')
        self.add(f'expect-text /SuccessScore "{final_score(len(final))}"', 'expect-active Canvas/FinishSticker true', 'tap /BtnClose')
        if culture:
            piece = culture[0]
            answers = piece['answers'].split(STAR)
            index = [a.strip() for a in answers].index(piece['answer'].strip()) + 1
            self.add('tap /BtnContinue', 'expect-scene 9',
                     f'expect-text Canvas/StudyArea/Bottom/CharName {quoted(piece["charname"])}',
                     f'expect-text Canvas/StudyArea/Bottom/BtnsAnswers/Answer{index}/Text {quoted(answers[index - 1])}',
                     f'tap Canvas/StudyArea/Bottom/BtnsAnswers/Answer{index}',
                     'tap Canvas/StudyArea/Bottom/BtnConfirm',
                     'expect-active Canvas/StudyArea/Bottom/NextDescBox true',
                     f'expect-playing {piece["soundname"]} 0',
                     # The panel waits collapsed while the recording plays; the learner opens it.
                     'expect-active /CompleteStudyPanel(Clone) true',
                     'expect-active /BtnShow true',
                     'tap /BtnShow')
        self.add('tap /BtnExit', 'expect-scene 2', 'quit')
        return '\n'.join(self.lines) + '\n'


def main():
    check = '--check' in sys.argv[1:]
    stale = []
    for cat, ch, lang, story in WALKS:
        name = os.path.join(OUT, f'walk_c{cat}_{ch}_{lang}.txt')
        text = Walk(cat, ch, lang, story).build()
        old = open(name, encoding='utf-8').read() if os.path.exists(name) else None
        if old == text:
            continue
        if check:
            stale.append(os.path.relpath(name, ROOT))
        else:
            with open(name, 'w', encoding='utf-8') as f:
                f.write(text)
    if stale:
        sys.exit('out of date (run scripts/course/walk_scripts.py): ' + ', '.join(stale))


if __name__ == '__main__':
    main()
